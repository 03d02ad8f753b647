"""The shop: the ticker, the header, the region list, the cards and their prices."""
import glyphs
from common import (rgb, vgrad, rounded_rect, lighter, darker, INK, COUNTER, BLUE, YELLOW, TEAL, TEAL_DARK,
                    WHITE)

from .pieces import field, pill
from .registry import image


@image("roll_bg.png", [323, 36], ["shop: withdrawal ticker"])
def _roll_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 322, 35, 17.5)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER, 0.6))
    ctx.set_line_width(1)
    ctx.stroke()


@image("roll_notify.png", [19, 16], ["shop: withdrawal ticker icon"], scale=3)
def _roll_notify(p):
    glyphs.draw(p.ctx, glyphs.megaphone, 9.5, 8, 16, YELLOW)


@image("shop_header_bg.png", [323, 54], ["shop: region header"])
def _shop_header(p):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 322, 53, 14)
    # Deep enough for the white "Nations:" (4.5 : 1, tools/resgen/check_contrast.py).
    ctx.set_source(vgrad(0, 54, [(0, darker(TEAL, 0.2)), (1, TEAL_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(COUNTER, 0.8))
    ctx.set_line_width(1.2)
    ctx.stroke()


@image("shop_area_bg.png", [190, 36], ["shop: region box", "shop: region list rows"])
def _shop_area(p):
    field(p, 0.5, 0.5, 189, 35, 10)


@image("shop_area_arrow.png", [44, 44], ["shop: region list toggle"], note="drawn pointing right; the shop turns it 90 degrees")
def _shop_arrow(p):
    glyphs.draw(p.ctx, glyphs.triangle_right, 22, 22, 22, INK)


@image("shop_record_normal.png", [134, 33], ["shop: gift records button"])
def _sr_n(p):
    pill(p, BLUE, "Gift Records")


@image("shop_record_highlight.png", [134, 33], ["shop: gift records button, pressed"])
def _sr_h(p):
    pill(p, BLUE, "Gift Records", True)


def _card(p, col, dark):
    ctx = p.ctx
    rounded_rect(ctx, 2, 3, 151, 164, 16)
    ctx.set_source_rgba(*rgb(dark))
    ctx.fill()
    rounded_rect(ctx, 2, 1, 151, 162, 16)
    ctx.set_source(vgrad(1, 163, [(0, lighter(col, 0.25)), (1, col)]))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 2, 1, 151, 162, 16)
    ctx.clip()
    for i in range(-4, 8):
        ctx.move_to(i * 28, 0)
        ctx.line_to(i * 28 + 90, 170)
        ctx.line_to(i * 28 + 104, 170)
        ctx.line_to(i * 28 + 14, 0)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.fill()
    # the price line's band, centred 5 above the middle (y up); dark enough for the white price
    ctx.rectangle(0, 84 - 5 - 14, 155, 28)
    ctx.set_source_rgba(*rgb(darker(col, 0.6), 0.95))
    ctx.fill()
    ctx.restore()
    glyphs.draw(ctx, glyphs.gift, 77.5, 36, 46, WHITE)
    rounded_rect(ctx, 2, 1, 151, 162, 16)
    ctx.set_source_rgba(*rgb(darker(dark, 0.2)))
    ctx.set_line_width(1.5)
    ctx.stroke()


@image("shop_card_yellow.png", [155, 168], ["shop: gift card face (yellow set)"])
def _card_y(p):
    _card(p, (250, 186, 50), (200, 120, 20))


@image("shop_card_blue.png", [155, 168], ["shop: gift card face (blue set)"])
def _card_b(p):
    _card(p, (70, 160, 230), (30, 100, 170))


def _cost(p, col):
    ctx = p.ctx
    rounded_rect(ctx, 0.5, 0.5, 113, 41, 20.5)
    ctx.set_source(vgrad(0, 42, [(0, darker(col, 0.45)), (1, darker(col, 0.6))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(1.2)
    ctx.stroke()


@image("shop_diamond_yellow.png", [114, 42], ["shop: card cost plate (yellow set)"])
def _sdy(p):
    _cost(p, (250, 186, 50))


@image("shop_diamond_blue.png", [114, 42], ["shop: card cost plate (blue set)"])
def _sdb(p):
    _cost(p, (70, 160, 230))
