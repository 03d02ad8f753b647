"""The continue, game-over and reward screens."""
import math

import glyphs
from common import (rgb, vgrad, radial, rounded_rect, lighter, darker, COUNTER, GREEN, GREEN_DARK, YELLOW,
                    YELLOW_DARK, ORANGE, ORANGE_DARK, WHITE)

from .pieces import button, word, disc_button, cheer_image
from .registry import image


@image("main_continue_title.png", [211, 38], ["continue screen"])
def _cont_title(p):
    return cheer_image(p, "CONTINUE?", (255, 250, 180), (255, 170, 40), (150, 60, 10), 32)


@image("main_gameover_title.png", [269, 43], ["game-over screen"])
def _go_title(p):
    return cheer_image(p, "GAME OVER", (255, 220, 200), (240, 80, 70), (120, 20, 20), 38)


@image("main_continue_ad.png", [167, 51], ["continue screen: continue for a video"])
def _cont_ad(p):
    button(p, 0, 0, 167, 51, GREEN, lip=4)
    glyphs.draw(p.ctx, glyphs.play, 30, 23.5, 24, WHITE)
    word(p, "Continue", 97, 23.5, 20, edge=GREEN_DARK, max_w=110)


@image("main_gameover_ad.png", [167, 51], ["game-over screen: coin bonus for a video"])
def _go_ad(p):
    button(p, 0, 0, 167, 51, GREEN, lip=4)
    glyphs.draw(p.ctx, glyphs.play, 26, 23.5, 22, WHITE)
    glyphs.draw(p.ctx, glyphs.coin, 141, 23.5, 24)


@image("main_gameover_retry.png", [83, 83], ["game-over screen: retry"])
def _retry(p):
    disc_button(p, 41.5, 40, 38, ORANGE, ORANGE_DARK)
    glyphs.draw(p.ctx, glyphs.retry, 41.5, 40, 50, WHITE)


@image("main_reward_diamond_board.png", [189, 169], ["level reward screen"])
def _reward_board(p):
    ctx = p.ctx
    rounded_rect(ctx, 6, 22, 177, 144, 22)
    ctx.set_source(vgrad(22, 166, [(0, (60, 80, 110)), (1, (30, 40, 60))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(94.5, 84, 58, 0, 2 * math.pi)
    ctx.set_source(radial(94.5, 84, 0, 58, [(0, (170, 236, 255), 0.55), (1, (170, 236, 255), 0)]))
    ctx.fill()
    for (x, y, sz) in ((70, 96, 34), (120, 98, 32), (94.5, 80, 52)):
        glyphs.draw(ctx, glyphs.diamond, x, y, sz)
    # ribbon
    ctx.move_to(4, 10)
    ctx.line_to(185, 10)
    ctx.line_to(178, 24)
    ctx.line_to(185, 38)
    ctx.line_to(4, 38)
    ctx.line_to(11, 24)
    ctx.close_path()
    ctx.set_source(vgrad(10, 38, [(0, lighter(ORANGE, 0.2)), (1, ORANGE_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(darker(ORANGE_DARK, 0.3)))
    ctx.set_line_width(1.2)
    ctx.stroke()
    word(p, "LEVEL UP!", 94.5, 24, 19, edge=darker(ORANGE_DARK, 0.3))


@image("main_reward_ad.png", [161, 69], ["level reward and check-in: video multiplier button"])
def _reward_ad(p):
    button(p, 0, 12, 150, 55, GREEN, lip=4)
    glyphs.draw(p.ctx, glyphs.play, 28, 37.5, 24, WHITE)
    word(p, "CLAIM", 78, 37.5, 19, edge=GREEN_DARK)
    ctx = p.ctx
    # the multiplier badge sits here: (width - 26, height - 24) from the lower-left corner
    ctx.arc(135, 24, 22, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(YELLOW_DARK))
    ctx.fill()
    ctx.arc(135, 23, 21, 0, 2 * math.pi)
    ctx.set_source(vgrad(2, 44, [(0, (255, 236, 120)), (1, YELLOW)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(ORANGE_DARK))
    ctx.set_line_width(1.5)
    ctx.stroke()
