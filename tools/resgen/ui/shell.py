"""The loading screen and the home screen's overlay."""
import math

import cairo

import glyphs
import logo
from common import (rgb, vgrad, rounded_rect, INK, COUNTER, BLUE, YELLOW, PINK, PURPLE, TEAL, TEAL_DARK,
                    WHITE, DARK2)

from .pieces import button, word, disc_button, square_badge, spinner
from .registry import image


@image("logo.png", [261, 170], ["loading"])
def _logo(p):
    return logo.composite(p.s)


@image("main_progress_bg.png", [128, 20], ["loading", "level indicator"])
def _progress_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 127, 19, 9.5)
    ctx.set_source(vgrad(0, 20, [(0, (20, 24, 28)), (1, (52, 60, 66))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER, 0.9))
    ctx.set_line_width(1)
    ctx.stroke()


@image("main_progress.png", [128, 20], ["loading", "level indicator"])
def _progress(p):
    # Deep enough for the white "LEVEL N" caption drawn across it (4.5 : 1, tools/resgen/check_contrast.py);
    # the shine stays on the top rim, above the caption.
    ctx = p.ctx
    rounded_rect(ctx, 0, 0, 128, 20, 10)
    ctx.set_source(vgrad(0, 20, [(0, (40, 128, 40)), (0.5, (32, 110, 34)), (1, (24, 92, 28))]))
    ctx.fill()
    rounded_rect(ctx, 6, 1, 116, 2.5, 1.25)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill()


@image("main_tap_bg.png", [140, 30], ["home screen: the plate behind TAP TO PLAY"],
       note="stretched to the caption's size; near black, the only ground the caption's olive reaches 4.5 : 1 on")
def _tap_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0, 0, 140, 30, 15)
    ctx.set_source_rgba(0, 0, 0, 1)
    ctx.fill()
    rounded_rect(ctx, 0.75, 0.75, 138.5, 28.5, 14.25)
    ctx.set_source_rgba(*rgb((70, 84, 30), 0.9))
    ctx.set_line_width(1.5)
    ctx.stroke()


def _login(p, col, letter, letter_col, label, text_col):
    button(p, 0, 0, 300, 53, col, lip=4, r=14)
    ctx = p.ctx
    ctx.arc(32, 24.5, 16, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(WHITE if col != WHITE else (236, 242, 246)))
    ctx.fill()
    p.text(letter, 32, 24.5, 22, letter_col, black=True)
    p.text(label, 166, 24.5, 19, text_col, max_w=220)


@image("loading_login_google.png", [300, 53], ["loading"])
def _login_g(p):
    _login(p, WHITE, "G", (66, 133, 244), "Sign in with Google", INK)


@image("loading_login_facebook.png", [300, 53], ["loading"])
def _login_f(p):
    _login(p, (66, 103, 178), "f", (66, 103, 178), "Sign in with Facebook", WHITE)


@image("loading.png", [37, 37], ["loading"])
def _loading(p):
    spinner(p, 37, WHITE)


@image("net_error.png", [37, 37], ["network-error prompt"])
def _net_error(p):
    ctx = p.ctx
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i, (r0, a) in enumerate(((15, 1.0), (10, 0.7), (5, 0.45))):
        ctx.arc(18.5, 18.5, r0, -math.pi * 0.5, math.pi * 0.9)
        ctx.set_source_rgba(*rgb(YELLOW, a))
        ctx.set_line_width(3.2)
        ctx.stroke()


# the home overlay
@image("main_armory_bg.png", [137, 42], ["home: armory button"])
def _armory(p):
    button(p, 0, 0, 137, 42, TEAL, lip=3.5, r=14)
    ctx = p.ctx
    ctx.arc(21, 19, 15, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.fill()
    word(p, "ARMORY", 84, 19.5, 17, edge=TEAL_DARK, max_w=86)


@image("main_weapon_shadow.png", [28, 28], ["home: armory button"])
def _wshadow(p):
    glyphs.draw(p.ctx, glyphs.shuriken, 14, 14, 27, (0, 0, 0), 0.35)


@image("main_weapon_rotation.png", [28, 28], ["home: armory button"])
def _wrot(p):
    ctx = p.ctx
    ctx.save()
    ctx.translate(14, 14)
    ctx.scale(26, 26)
    g = cairo.LinearGradient(-0.5, -0.5, 0.5, 0.5)
    g.add_color_stop_rgba(0, *rgb((250, 252, 255)))
    g.add_color_stop_rgba(1, *rgb((140, 154, 170)))
    ctx.set_source(g)
    glyphs.shuriken(ctx)
    ctx.arc(0, 0, 0.06, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((70, 80, 96)))
    ctx.fill()
    ctx.restore()


@image("main_wheel.png", [57, 57], ["home: lucky wheel button"])
def _mwheel(p):
    square_badge(p, 57, 57, PURPLE, "SPIN", glyphs.wheel, 30)


@image("main_gift.png", [57, 57], ["home: offerwall button"])
def _mgift(p):
    square_badge(p, 57, 57, PINK, "GIFT", glyphs.gift, 30)


@image("main_invite.png", [57, 57], ["home: invitation button"])
def _minvite(p):
    square_badge(p, 57, 57, BLUE, "INVITE", glyphs.people, 32)


@image("main_setting.png", [44, 44], ["home: settings button"])
def _msetting(p):
    disc_button(p, 22, 21, 19, DARK2, (24, 24, 28))
    glyphs.draw(p.ctx, glyphs.gear, 22, 21, 24, COUNTER)


@image("main_profile.png", [44, 44], ["home: profile button"])
def _mprofile(p):
    disc_button(p, 22, 21, 19, DARK2, (24, 24, 28))
    glyphs.draw(p.ctx, glyphs.person, 22, 21, 26, COUNTER)
