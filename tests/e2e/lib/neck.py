"""The solo-mode neck as the view shows it after the opening glide: centred on fret 12 (x 7.211), half-height
3.485 over 720 pixels, centre y 0.07, on a screen 720 pixels high and `width` wide (1280 by default; a
wider screen shows more frets, and one so wide that the view would pass the body end of the neck stops
there instead). Scene points of the neck turned into the screen pixels a script touches."""

UNIT = 2 * 3.485 / 720


def wire(k):
    """x of fret wire k (0 is the nut)"""
    return -28.93 + 4.18 * (1 - 0.94393057 ** k) / 0.056069434


def centre(fret):
    return (wire(fret - 1) + wire(fret)) / 2


def string_y(i, x):
    """The strings spread from 4.2 at x = -30.71 to 5.5125 at x = 30.71; string i lies (2.5 - i) gaps up."""
    return (2.5 - i) * (4.2 + 1.3125 * (x + 30.71) / 61.42) / 5


NECK_HALF_WIDTH = 30.71


def camera_x(width):
    return min(7.211, NECK_HALF_WIDTH - width / 2 * UNIT)


def px(x, y, width=1280):
    return f"{width / 2 + (x - camera_x(width)) / UNIT:.1f} {360 - (y - 0.07) / UNIT:.1f}"


def fret_x(fret):
    """The middle of a fret; for fret 0 (the open string), half a unit right of the nut, inside the
    open-string zone that reaches a unit past it."""
    return wire(0) + 0.5 if fret == 0 else centre(fret)


def on(i, fret, lift=0.0, width=1280):
    """The pixel of string i at the middle of a fret, `lift` units above the string."""
    x = fret_x(fret)
    return px(x, string_y(i, x) + lift, width)
