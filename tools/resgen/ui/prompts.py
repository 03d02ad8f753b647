"""The system prompts: the forced update and the network error's panel."""
from common import rgb, vgrad, rounded_rect, COUNTER, GREEN, GREEN_DARK

from .pieces import button, word
from .registry import image


@image("force_node_bg.png", [312, 169], ["update and network-error prompts"])
def _force_bg(p):
    ctx = p.ctx
    rounded_rect(ctx, 2, 4, 308, 163, 20)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    rounded_rect(ctx, 2, 2, 308, 163, 20)
    ctx.set_source_rgba(*rgb(COUNTER))
    ctx.fill()
    rounded_rect(ctx, 5, 5, 302, 157, 17)
    ctx.set_source(vgrad(5, 162, [(0, (64, 120, 140)), (1, (36, 70, 86))]))
    ctx.fill()


@image("force_node_update.png", [133, 42], ["update prompt: update button"])
def _force_update(p):
    button(p, 0, 0, 133, 42, GREEN, lip=3.5, r=14)
    word(p, "UPDATE", 66.5, 19.5, 18, edge=GREEN_DARK)
