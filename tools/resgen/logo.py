"""The title logo in three layers (blade behind, the two title words, a fruit in front).

The layers are shared by the still "logo.png" of the loading screen and the bouncing LOGO
skeletal animation of the home screen, so both show the same picture. `s` is pixels per point of the
261 x 170 design box.
"""
import math

from PIL import Image

from common import Canvas, rgb, vgrad, draw_text, rounded_rect, YELLOW, ORANGE
import fruits

W, H = 261, 170


def blade(s):
    """A large kitchen blade lying diagonally behind the words."""
    cv = Canvas(int(200 * s), int(70 * s))
    ctx = cv.ctx
    ctx.scale(s, s)
    ctx.move_to(8, 40)
    ctx.curve_to(40, 18, 110, 10, 150, 12)
    ctx.line_to(150, 44)
    ctx.curve_to(100, 48, 40, 50, 8, 40)
    ctx.close_path()
    ctx.set_source(vgrad(10, 48, [(0, (250, 252, 255)), (0.6, (196, 206, 218)), (1, (140, 152, 168))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb((70, 80, 96)))
    ctx.set_line_width(2.4)
    ctx.stroke()
    ctx.move_to(20, 37)
    ctx.curve_to(60, 22, 110, 17, 146, 17)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    rounded_rect(ctx, 148, 20, 46, 20, 9)
    ctx.set_source(vgrad(20, 40, [(0, (190, 124, 70)), (1, (120, 72, 40))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb((84, 50, 28)))
    ctx.set_line_width(2)
    ctx.stroke()
    for x in (160, 172, 184):
        ctx.arc(x, 30, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb((236, 236, 240)))
        ctx.fill()
    return cv.image()


def title(s):
    """The two words, chunky and outlined, on a soft glow."""
    w, h = int(250 * s), int(130 * s)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for word, cy, size in (("SLICE", 40, 50), ("SPIN", 98, 56)):
        layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        draw_text(layer, word, w / 2, cy * s, size * s, (255, 255, 255, 255), stroke=int(7 * s),
                  stroke_fill=(120, 52, 20, 255), shadow=(0, int(4 * s), (70, 30, 12, 200)))
        # fill the letters with a warm vertical gradient, leaving the outline dark
        inner = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        draw_text(inner, word, w / 2, cy * s, size * s, (255, 255, 255, 255))
        grad = Canvas(w, h)
        grad.ctx.rectangle(0, 0, w, h)
        top, bottom = (cy - size * 0.4) * s, (cy + size * 0.4) * s
        grad.ctx.set_source(vgrad(top, bottom, [(0, (255, 246, 150)), (0.45, YELLOW), (1, ORANGE)]))
        grad.ctx.fill()
        g = grad.image()
        g.putalpha(inner.getchannel("A"))
        layer.alpha_composite(g)
        # a light band across the upper half of the letters
        band = Image.new("RGBA", (w, h), (255, 255, 255, 0))
        mask = inner.getchannel("A").crop((0, 0, w, int((cy - size * 0.12) * s)))
        band.paste((255, 255, 255, 90), (0, 0, w, int((cy - size * 0.12) * s)), mask)
        layer.alpha_composite(band)
        img.alpha_composite(layer)
    return img


def fruit(s):
    """Half an orange, cut face forward."""
    size = int(60 * s)
    cv = Canvas(size, size)
    cv.ctx.scale(size / 120.0, size / 120.0)
    fruits.draw_section(cv.ctx, 5)
    return cv.image()


def layers(s):
    """[(name, image, centre in points relative to the box centre, y up)] back to front."""
    return [("logo_blade", blade(s), (-6, 34), -16),
            ("logo_title", title(s), (0, 2), 0),
            ("logo_fruit", fruit(s), (96, -44), 0)]


def composite(s):
    """The still logo: the layers composed in a W x H box."""
    out = Image.new("RGBA", (int(W * s), int(H * s)), (0, 0, 0, 0))
    for name, img, (x, y), angle in layers(s):
        if angle:
            img = img.rotate(-angle, resample=Image.Resampling.BICUBIC, expand=True)
        cx, cy = W * s / 2 + x * s, H * s / 2 - y * s
        out.alpha_composite(img, (int(round(cx - img.size[0] / 2)), int(round(cy - img.size[1] / 2))))
    return out
