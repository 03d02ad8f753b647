"""The registry of screen images, and the canvas in points they are drawn on."""
import math

from common import Canvas, draw_text, WHITE


IMAGES = []


def image(name, size, used_by, scale=2, note=None, extra=None):
    def wrap(fn):
        IMAGES.append({"name": name, "size": size, "usedBy": used_by, "scale": scale, "draw": fn, "note": note,
                       "extra": extra or {}})
        return fn
    return wrap


class Pic:
    """A canvas in points: vector drawing through `ctx`, words queued with `text` and drawn last."""

    def __init__(self, w, h, s):
        self.w, self.h, self.s = w, h, s
        self.cv = Canvas(math.ceil(w * s), math.ceil(h * s))
        self.ctx = self.cv.ctx
        self.ctx.scale(s, s)
        self.texts = []

    def text(self, txt, cx, cy, size, fill=WHITE, black=False, stroke=0, stroke_fill=None, shadow=None,
             max_w=None):
        self.texts.append((txt, cx, cy, size, fill, black, stroke, stroke_fill, shadow, max_w))

    def done(self):
        img = self.cv.image()
        s = self.s
        for txt, cx, cy, size, fill, black, stroke, sf, shadow, max_w in self.texts:
            fill = tuple(fill) + (255,) if len(fill) == 3 else fill
            if sf is not None and len(sf) == 3:
                sf = tuple(sf) + (255,)
            sh = None
            if shadow:
                sh = (int(round(shadow[0] * s)), int(round(shadow[1] * s)),
                      tuple(shadow[2]) + ((255,) if len(shadow[2]) == 3 else ()))
            draw_text(img, txt, cx * s, cy * s, size * s, fill, black=black, stroke=int(round(stroke * s)),
                      stroke_fill=sf, shadow=sh, max_w=max_w * s if max_w else None)
        return img
