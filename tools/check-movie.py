#!/usr/bin/env python3
"""Checks assets/main.json against the layout the game relies on.

Usage: tools/check-movie.py [assets folder]   (default: the assets folder beside tools/)
Prints every problem found and exits with status 1 if there is any.
"""
import json
import math
import re
import shutil
import subprocess
import sys
from pathlib import Path

STAGE_W, STAGE_H = 640, 960
FONT = "fonts/DejaVuSans-Bold.ttf"
# nanosvg, the rasteriser inside SDL2_image, ignores or misdraws these
FORBIDDEN_SVG = ["<text", "<filter", "<mask", "<clipPath", "<style", "<image", "<use", "href=", "<pattern"]

problems = []


def fail(where, message):
    problems.append(f"{where}: {message}")


class Movie:
    def __init__(self, data):
        self.symbols = data.get("symbols", {})
        self.root = data["root"]

    # An instance's definition: the symbol it names, or the instance itself when inline.
    def definition(self, instance):
        if "symbol" in instance:
            return self.symbols.get(instance["symbol"], {})
        return instance

    # The child called name of the instance at path, or None after reporting it.
    def child(self, instance, name, path):
        for c in self.definition(instance).get("children", []):
            if c.get("name") == name:
                return c
        fail(path, f"has no child named {name!r}")
        return None

    def walk(self, instance, path="root"):
        yield instance, path
        for i, c in enumerate(self.definition(instance).get("children", [])):
            yield from self.walk(c, f"{path}/{c.get('name', '#' + str(i))}")


def box(definition):
    return definition.get("box", definition.get("artBox"))


def art_box(definition):
    return definition.get("artBox", definition.get("box"))


def expect(path, what, actual, wanted):
    if actual != wanted:
        fail(path, f"{what} is {actual!r}, wanted {wanted!r}")


def position(instance):
    return instance.get("x", 0), instance.get("y", 0)


# The instance's extent in its parent's coordinates, children included, as [left, top, right, bottom].
# Rotation and scale are left out: nothing this checks is turned or scaled.
def extent(movie, instance):
    d = movie.definition(instance)
    x, y = position(instance)
    parts = []
    for rect in (box(d), art_box(d)):
        if rect:
            parts.append([rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]])
    parts += [extent(movie, c) for c in d.get("children", [])]
    parts = [p for p in parts if p]
    if not parts:
        return None
    return [min(p[0] for p in parts) + x, min(p[1] for p in parts) + y,
            max(p[2] for p in parts) + x, max(p[3] for p in parts) + y]


# The root's child called name, its position checked, or None after reporting it missing.
def placed(movie, name, at):
    instance = movie.child(movie.root, name, "root")
    if instance:
        expect(name, "position", position(instance), at)
    return instance


def check_files(movie, assets):
    seen = set()
    for instance, path in movie.walk(movie.root):
        d = movie.definition(instance)
        if "symbol" in instance and instance["symbol"] not in movie.symbols:
            fail(path, f"names the unknown symbol {instance['symbol']!r}")
            continue
        if d.get("kind") not in ("shape", "clip", "button", "text"):
            fail(path, f"has the unknown kind {d.get('kind')!r}")
        if d.get("kind") == "text":
            if not (assets / d.get("font", "")).is_file():
                fail(path, f"font {d.get('font')!r} is missing")
            if d.get("align") not in ("left", "center", "right"):
                fail(path, f"align {d.get('align')!r} is not left, center or right")
        if "art" in d and (d["art"], tuple(art_box(d) or ())) not in seen:
            seen.add((d["art"], tuple(art_box(d) or ())))
            check_svg(assets / d["art"], art_box(d), path)
        if d.get("artOpaque") and (assets / d.get("art", "")).is_file():
            check_opaque(assets / d["art"], path)


def check_svg(file, drawn_in, path):
    if not file.is_file():
        fail(path, f"art {file.name} is missing")
        return
    text = file.read_text()
    for word in FORBIDDEN_SVG:
        if word in text:
            fail(file.name, f"uses {word.strip('<=')}, which the game cannot draw")
    view_box = re.search(r'viewBox="([^"]+)"', text)
    if not view_box:
        fail(file.name, "has no viewBox")
        return
    _, _, w, h = (float(v) for v in view_box.group(1).replace(",", " ").split())
    if not drawn_in or not math.isclose(w / h, drawn_in[2] / drawn_in[3], rel_tol=1e-3):
        fail(path, f"{file.name} has aspect {w / h:.4f}, its box {drawn_in} has another")


# The game draws nothing under an art marked opaque that covers the stage: every pixel of it must be solid.
def check_opaque(file, path):
    if not shutil.which("rsvg-convert") or not shutil.which("convert"):
        print(f"{path}: not checked that {file.name} is opaque: rsvg-convert and ImageMagick are needed")
        return
    png = subprocess.run(["rsvg-convert", str(file)], capture_output=True).stdout
    least = subprocess.run(["convert", "png:-", "-alpha", "extract", "-format", "%[fx:minima]", "info:"],
                           input=png, capture_output=True).stdout.decode().strip()
    if least != "1":
        fail(path, f"{file.name} is marked artOpaque but has pixels that are not opaque")


def check_sounds(data, assets):
    expect("sounds", "list", data.get("sounds"), ["button.mp3", "flap.mp3", "smack.mp3", "coin.mp3", "death.mp3"])
    for name in data.get("sounds", []):
        if not (assets / name).is_file():
            fail("sounds", f"{name} is missing")


def check_walls(movie, root):
    for row_name in ("walls1", "walls2"):
        row = placed(movie, row_name, (1000, 1070))
        if row:
            expect(row_name, "symbol", row.get("symbol"), "WallRow")
    row = {"symbol": "WallRow"}
    xs = [0, 415.3333333333333, 830.6666666666666, 1246]
    for i, x in enumerate(xs):
        name = f"wallVert{i + 1}"
        column = movie.child(row, name, "WallRow")
        if not column:
            continue
        expect(name, "symbol", column.get("symbol"), "WallColumn")
        expect(name, "x", column.get("x", 0), x)
        if column.get("y", 0) not in range(-900, -399, 100):
            fail(name, f"y {column.get('y')} is not one of -400 .. -900")
    column = {"symbol": "WallColumn"}
    wall_up = movie.child(column, "wallUp", "WallColumn")
    wall_down = movie.child(column, "wallDown", "WallColumn")
    gate = movie.child(column, "gate", "WallColumn")
    if wall_up:
        expect("wallUp", "box", box(wall_up), [-50, -30130, 100, 30000])
        expect("wallUp", "artBox", art_box(wall_up), [-50, -1330, 100, 1200])
    if wall_down:
        expect("wallDown", "box", box(wall_down), [-50, 130, 100, 1200])
    if gate:
        expect("gate", "box", box(gate), [-50, -130, 100, 260])
        expect("gate", "artBox", art_box(gate), [-24, -24, 48, 48])


# The instance at path must hold the duck, an instance of the symbol "Duck", as a child named duck.
def check_holds_duck(movie, instance, path):
    duck = movie.child(instance, "duck", path)
    if duck:
        expect(f"{path}/duck", "symbol", duck.get("symbol"), "Duck")


def check_player(movie, root):
    player = placed(movie, "player", (160, 400))
    if not player:
        return
    check_holds_duck(movie, player, "player")
    hit = movie.child(player, "hitSquare", "player")
    if hit:
        expect("hitSquare", "box", box(hit), [-24, -18, 48, 36])
        expect("hitSquare", "visible", hit.get("visible", True), False)
    duck_symbol = movie.symbols.get("Duck", {})
    expect("Duck", "kind", duck_symbol.get("kind"), "clip")
    expect("Duck", "artBox", art_box(duck_symbol), [-36, -30, 72, 60])
    hat = movie.child({"symbol": "Duck"}, "hat", "Duck")
    if hat:
        # the game shows and hides it as a clip
        expect("Duck/hat", "kind", movie.definition(hat).get("kind"), "clip")


def check_texts(movie, root):
    coin = placed(movie, "coinText", (0, 0))
    if coin:
        for key, wanted in (("kind", "text"), ("box", [220, 36, 200, 80]), ("text", "0"), ("size", 64),
                            ("color", "#ffffff"), ("align", "center"), ("font", FONT)):
            expect("coinText", key, coin.get(key), wanted)


def check_flash(movie, root):
    flash = placed(movie, "flashMe", (0, 0))
    if not flash:
        return
    expect("flashMe", "class", flash.get("class"), "Skimora_fla.flash_12")
    expect("flashMe", "visible", flash.get("visible", True), False)
    expect("flashMe", "frames", flash.get("frames"), 14)
    movie.child(flash, "white", "flashMe")
    keys = flash.get("keyframes", {})
    expect("flashMe", "frame 1", keys.get("1"), {"white": {"visible": False}})
    expect("flashMe", "frame 2", keys.get("2"), {"white": {"visible": True, "alpha": 0.95}})
    alphas = [keys.get(str(k), {}).get("white", {}).get("alpha") for k in range(2, 15)]
    if None in alphas or any(b >= a for a, b in zip(alphas, alphas[1:])) or not 0 < alphas[-1] <= 0.1:
        fail("flashMe", f"alpha over frames 2..14 should fall steadily to about 0.05: {alphas}")


def check_dialog(movie, root):
    dialog = placed(movie, "gameOverDialog", (320, 1230))
    if not dialog:
        return
    for name in ("scoreText", "highScoreText", "restart", "fbBtn", "twitBtn"):
        movie.child(dialog, name, "gameOverDialog")
    panel = None
    for c in movie.definition(dialog).get("children", []):
        left, top, right, bottom = extent(movie, c)
        w, h = right - left, bottom - top
        where = f"gameOverDialog/{c.get('name', 'child')}"
        # hidden below the stage at y 1230, wholly on stage at y 300
        if top <= STAGE_H - 1230:
            fail(where, f"top {top} shows above the stage's bottom while the dialog is parked")
        if top < -300 or top + h > STAGE_H - 300 or left < -STAGE_W / 2 or left + w > STAGE_W / 2:
            fail(where, f"box {[left, top, w, h]} leaves the stage when the dialog shows")
        if panel is None:
            panel = (left, top, w, h)
        elif c.get("name") in ("restart", "fbBtn", "twitBtn"):
            inside = (panel[0] <= left and left + w <= panel[0] + panel[2]
                      and panel[1] <= top and top + h <= panel[1] + panel[3])
            if not inside:
                fail(where, f"box {[left, top, w, h]} sticks out of the panel {list(panel)}")


def check_title(movie, root):
    title = placed(movie, "myTitle", (0, 0))
    if not title:
        return
    duck2 = movie.child(title, "duck2", "myTitle")
    play = movie.child(title, "playBtn", "myTitle")
    if play:
        expect("playBtn", "kind", play.get("kind"), "button")
        expect("playBtn", "position", position(play), (320, 640))
    if duck2:
        expect("duck2", "x", duck2.get("x", 0), -100)
        check_holds_duck(movie, duck2, "myTitle/duck2")
        # the title duck flies from x -100 to 820 and must start and end out of sight
        left, _, right, _ = extent(movie, {**duck2, "x": 0})
        for x in (-100, 820):
            if x + right > 0 and x + left < STAGE_W:
                fail("duck2", f"the duck at x {x} shows on the stage")
    for c in movie.definition(title).get("children", []):
        if extent(movie, c)[1] + 1300 < STAGE_H:
            fail(f"myTitle/{c.get('name', 'child')}", "stays on the stage when the title moves down to y 1300")


def check_root(movie, root):
    expect("root", "class", root.get("class"), "Skimora_fla.MainTimeline")
    expect("root", "frames", root.get("frames"), 1)
    names = [c.get("name") for c in root.get("children", [])]
    wanted = [None, "walls1", "walls2", "floor", "player", "coinText", "instruction", "flashMe",
              "gameOverDialog", "myTitle"]
    expect("root", "children, back to front", names, wanted)
    for name in ("walls1", "walls2", "floor", "player", "instruction", "flashMe", "gameOverDialog", "myTitle"):
        for instance in root.get("children", []):
            if instance.get("name") == name:
                expect(name, "kind", movie.definition(instance).get("kind"), "clip")
    floor = placed(movie, "floor", (0, 840))
    if floor:
        expect("floor", "box", box(floor), [0, 0, 640, 120])
    instruction = placed(movie, "instruction", (0, 0))
    if instruction:
        expect("instruction", "visible", instruction.get("visible", True), False)
    for button in ("restart", "fbBtn", "twitBtn", "playBtn"):
        for instance, path in movie.walk(root):
            if instance.get("name") == button:
                expect(path, "kind", movie.definition(instance).get("kind"), "button")


def main():
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
    try:
        data = json.loads((assets / "main.json").read_text())
        movie = Movie(data)
    except (OSError, ValueError, KeyError) as error:
        print(f"main.json: cannot read: {error}")
        return 1
    expect("stage", "settings", data.get("stage"),
           {"width": STAGE_W, "height": STAGE_H, "frameRate": 60, "color": "#9fdcf5"})
    root = movie.root
    try:
        for check in (check_root, check_walls, check_player, check_texts, check_flash, check_dialog, check_title):
            check(movie, root)
        check_files(movie, assets)
        check_sounds(data, assets)
    except (AttributeError, IndexError, KeyError, TypeError, ValueError) as error:
        # a field of the wrong type or shape; what was found so far is still printed
        fail("main.json", f"malformed, checking stopped: {type(error).__name__}: {error}")
    for problem in problems:
        print(problem)
    if not problems:
        print("main.json: all checks passed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
