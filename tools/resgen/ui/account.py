"""The profile, settings and rating windows."""
import math

import cairo

import glyphs
from common import rgb, vgrad, rounded_rect, darker, star_path, INK, BLUE, GREEN, ORANGE, ORANGE_DARK, WHITE

from .pieces import button, word, disc_button
from .registry import image


@image("window_profile_avatar.png", [69, 69], ["profile: default picture"])
def _avatar(p):
    ctx = p.ctx
    ctx.arc(34.5, 34.5, 33, 0, 2 * math.pi)
    ctx.set_source(vgrad(1, 68, [(0, (170, 220, 240)), (1, (90, 160, 200))]))
    ctx.fill()
    ctx.save()
    ctx.arc(34.5, 34.5, 33, 0, 2 * math.pi)
    ctx.clip()
    glyphs.draw(ctx, glyphs.person, 34.5, 40, 58, WHITE)
    ctx.restore()
    ctx.arc(34.5, 34.5, 33, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(2.5)
    ctx.stroke()


@image("window_profile_copy.png", [44, 44], ["profile and invitations: copy"])
def _pcopy(p):
    disc_button(p, 22, 21, 17, BLUE)
    glyphs.draw(p.ctx, glyphs.copy, 22, 21, 20, WHITE)


@image("window_profile_edit.png", [44, 44], ["profile: edit name"])
def _pedit(p):
    disc_button(p, 22, 21, 17, ORANGE, ORANGE_DARK)
    glyphs.draw(p.ctx, glyphs.pencil, 22, 21, 22, WHITE)


def _star_img(p, on):
    ctx = p.ctx
    ctx.save()
    ctx.translate(19.5, 20)
    ctx.scale(38, 38)
    star_path(ctx, 0, 0.02, 0.48, 0.23)
    ctx.restore()
    if on:
        ctx.set_source(vgrad(2, 38, [(0, (255, 240, 120)), (1, (255, 170, 20))]))
    else:
        ctx.set_source(vgrad(2, 38, [(0, (222, 226, 226)), (1, (186, 192, 192))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb((200, 120, 10) if on else (150, 156, 156)))
    ctx.set_line_width(1.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


@image("window_rate_off.png", [39, 39], ["rating window: unlit star"])
def _rate_off(p):
    _star_img(p, False)


@image("window_rate_on.png", [39, 39], ["rating window: lit star"])
def _rate_on(p):
    _star_img(p, True)


def _big_round(p, col, glyph, label):
    ctx = p.ctx
    button(p, 2, 2, 75, 75, col, r=20, lip=4)
    glyphs.draw(ctx, glyph, 39.5, 32, 36, WHITE)
    word(p, label, 39.5, 60, 11, edge=darker(col, 0.45), max_w=68)


@image("window_setting_feedback.png", [79, 79], ["settings: feedback"])
def _set_fb(p):
    _big_round(p, BLUE, glyphs.bubble, "FEEDBACK")


@image("window_setting_rate.png", [79, 79], ["settings: rate us"])
def _set_rate(p):
    _big_round(p, ORANGE, glyphs.star, "RATE US")


@image("window_setting_music.png", [26, 26], ["settings: sound icon"], scale=3)
def _set_music(p):
    glyphs.draw(p.ctx, glyphs.note, 13, 13, 24, INK)


def _switch(p, on):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 61, 25, 12.5)
    ctx.set_source(vgrad(0, 26, [(0, darker(GREEN, 0.15)), (1, GREEN)] if on else [(0, (170, 176, 178)), (1, (206, 210, 210))]))
    ctx.fill()
    x = 49 if on else 13
    ctx.arc(x, 13.5, 11, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    ctx.fill()
    ctx.arc(x, 13, 10.5, 0, 2 * math.pi)
    ctx.set_source(vgrad(2, 24, [(0, WHITE), (1, (226, 230, 232))]))
    ctx.fill()
    p.text("ON" if on else "OFF", 22 if on else 40, 13, 10, WHITE if on else (110, 116, 118))


@image("window_setting_switch_off.png", [62, 26], ["settings: sound switch off"])
def _sw_off(p):
    _switch(p, False)


@image("window_setting_switch_on.png", [62, 26], ["settings: sound switch on"])
def _sw_on(p):
    _switch(p, True)
