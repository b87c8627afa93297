#!/usr/bin/env python3
"""Writes the readable description of every track (<stem>.json beside this script) from the short layouts in
tracks.py: road pieces laid end to end from the start tile, objects placed by their distance along the centre
line and their offset to its right, and the line a fast run follows (the same centre line pushed sideways where
the layout says), which the run search steers along.

    python3 tools/content/tracks/track_layouts.py            # every track
    python3 tools/content/tracks/track_layouts.py chicane    # one track

The road kit: every piece starts at its local origin and runs along its local -Z; a rotation of +90 degrees
about Y turns -Z into +X, so a right turn adds to the heading and a left turn takes from it.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# name -> (file, length of the centre line, turn in degrees (+ right), radius, rise)
PIECES = {
    "S8": ("straight_8.msh", 8.0, 0.0, 0.0, 0.0),
    "S16": ("straight_16.msh", 16.0, 0.0, 0.0, 0.0),
    "S32": ("straight_32.msh", 32.0, 0.0, 0.0, 0.0),
    "L90": ("curve_90_left.msh", 16.0 * math.pi / 2.0, -90.0, 16.0, 0.0),
    "R90": ("curve_90_right.msh", 16.0 * math.pi / 2.0, 90.0, 16.0, 0.0),
    "L45": ("curve_45_left.msh", 16.0 * math.pi / 4.0, -45.0, 16.0, 0.0),
    "R45": ("curve_45_right.msh", 16.0 * math.pi / 4.0, 45.0, 16.0, 0.0),
    "TL": ("curve_90_tight_left.msh", 8.0 * math.pi / 2.0, -90.0, 8.0, 0.0),
    "TR": ("curve_90_tight_right.msh", 8.0 * math.pi / 2.0, 90.0, 8.0, 0.0),
    "BL": ("banked_90_left.msh", 16.0 * math.pi / 2.0, -90.0, 16.0, 0.0),
    "BR": ("banked_90_right.msh", 16.0 * math.pi / 2.0, 90.0, 16.0, 0.0),
    "UP": ("ramp_up.msh", 16.0, 0.0, 0.0, 2.0),
    "DN": ("ramp_down.msh", 16.0, 0.0, 0.0, -2.0),
    "J": ("jump.msh", 24.0, 0.0, 0.0, 0.0),
    "B": ("bumps.msh", 16.0, 0.0, 0.0, 0.0),
    "G": ("gap.msh", 16.0, 0.0, 0.0, 0.0),
    "N": ("narrow_straight.msh", 8.0, 0.0, 0.0, 0.0),
    "NI": ("narrow_join_in.msh", 8.0, 0.0, 0.0, 0.0),
    "NO": ("narrow_join_out.msh", 8.0, 0.0, 0.0, 0.0),
}
START = ("start_tile.msh", 8.0, 0.0, 0.0, 0.0)
FINAL = ("final_tile.msh", 8.0, 0.0, 0.0, 0.0)

# The car stands 4 units into the start tile; the finish line lies 5 units into the final tile.
START_DISTANCE = 4.0
FINISH_INTO_FINAL = 5.0


def smooth_step(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3.0 - 2.0 * x)


def piece_height(file, s):
    if file == "ramp_up.msh":
        return 2.0 * smooth_step(s / 16.0)
    if file == "ramp_down.msh":
        return -2.0 * smooth_step(s / 16.0)
    if file == "jump.msh":
        if s <= 8.0:
            return 1.2 * (s / 8.0) ** 2
        return 0.7 * (1.0 - smooth_step((s - 16.0) / 8.0)) if s >= 16.0 else 0.0
    if file == "bumps.msh":
        return 0.15 - 0.15 * math.cos(2.0 * math.pi * s / 4.0)
    return 0.0


def local_point(piece, s):
    """Centre-line point (x, z) and heading change (degrees) at distance s into a piece, in its own frame."""
    _, _, turn, radius, _ = piece
    if 0.0 == turn:
        return 0.0, -s, 0.0
    phi = s / radius
    side = 1.0 if turn > 0.0 else -1.0
    return side * (radius - radius * math.cos(phi)), -radius * math.sin(phi), side * math.degrees(phi)


def to_world(origin, heading, x, z):
    h = math.radians(heading)
    return origin[0] + x * math.cos(h) - z * math.sin(h), origin[1] + x * math.sin(h) + z * math.cos(h)


class Track:
    def __init__(self, layout):
        self.placed = []  # (piece, origin (x, z), y, heading, start distance)
        origin = (0.0, 0.0)
        y = 0.0
        heading = 0.0
        distance = 0.0
        pieces = [START] + [PIECES[name] for name in layout.split()] + [FINAL]
        for piece in pieces:
            self.placed.append((piece, origin, y, heading, distance))
            x, z, turn = local_point(piece, piece[1])
            origin = to_world(origin, heading, x, z)
            heading += turn
            y += piece[4]
            distance += piece[1]
        self.length = distance
        self.finish = self.placed[-1][4] + FINISH_INTO_FINAL

    def frame(self, s):
        """World position (x, y, z) and heading (degrees) of the centre line at distance s from the start."""
        for piece, origin, y, heading, start in reversed(self.placed):
            if s >= start or start == 0.0:
                local = min(max(s - start, 0.0), piece[1])
                x, z, turn = local_point(piece, local)
                wx, wz = to_world(origin, heading, x, z)
                return (wx, y + piece_height(piece[0], local), wz), heading + turn
        raise ValueError(s)

    def at(self, s, offset):
        (x, y, z), heading = self.frame(s)
        h = math.radians(heading)
        return (x + offset * math.cos(h), y, z + offset * math.sin(h)), heading


def overlaps(track):
    """Places where the road comes back within a road's width of itself at about the same height."""
    samples = []
    s = 0.0
    while s <= track.length:
        (x, y, z), _ = track.frame(s)
        samples.append((s, x, y, z))
        s += 2.0
    found = []
    for i, (si, xi, yi, zi) in enumerate(samples):
        for sj, xj, yj, zj in samples[i + 1:]:
            if sj - si > 24.0 and (xi - xj) ** 2 + (zi - zj) ** 2 < 8.0 ** 2 and abs(yi - yj) < 3.0:
                found.append((si, sj))
    return found


def rounded(value):
    value = round(value, 3)
    return 0 if value == 0 else (int(value) if value == int(value) else value)


def vector(values):
    return [rounded(value) for value in values]


def interpolate(keys, s, default):
    """Piecewise-linear value over distance from (distance, value) keys."""
    if not keys:
        return default
    if s <= keys[0][0]:
        return keys[0][1]
    for (s0, v0), (s1, v1) in zip(keys, keys[1:]):
        if s0 <= s <= s1:
            return v0 if s1 == s0 else v0 + (v1 - v0) * (s - s0) / (s1 - s0)
    return keys[-1][1]


def describe(definition):
    track = Track(definition["layout"])
    pieces = []
    for piece, origin, y, heading, _ in track.placed:
        entry = {"piece": piece[0], "position": vector((origin[0], y, origin[1]))}
        if 0.0 != heading % 360.0:
            entry["rotation"] = vector((0.0, heading, 0.0))
        pieces.append(entry)

    objects = []
    for item in definition.get("objects", []):
        kind, s, offset = item[0], item[1], item[2]
        yaw = item[3] if len(item) > 3 else 0.0
        lift = item[4] if len(item) > 4 else 0.0
        (x, y, z), heading = track.at(START_DISTANCE + s, offset)
        entry = {"object": kind + ".msh", "position": vector((x, y + lift, z))}
        if 0.0 != (heading + yaw) % 360.0:
            entry["rotation"] = vector((0.0, heading + yaw, 0.0))
        objects.append(entry)

    # The line of a fast run: a point every two units from the car's start to past the finish, with the
    # layout's sideways offsets and speed limits (units per second) along it.
    line = []
    s = 0.0
    end = track.finish - START_DISTANCE + 6.0
    while s <= end:
        offset = interpolate(definition.get("line", []), s, 0.0)
        (x, y, z), _ = track.at(START_DISTANCE + s, offset)
        limit = interpolate(definition.get("speed", []), s, 0.0)
        line.append(vector((x, y, z)) + ([rounded(limit)] if limit > 0.0 else []))
        s += 2.0

    return {
        "title": definition["title"],
        "idea": definition["idea"],
        "pieces": pieces,
        "objects": objects,
        "line": line,
        "line_length": rounded(track.finish - START_DISTANCE),
        "overlaps": overlaps(track),
    }


def write(definition):
    description = describe(definition)
    path = os.path.join(HERE, definition["stem"] + ".json")
    lines = ["{"]
    lines.append('\t"title": %s,' % json.dumps(description["title"]))
    lines.append('\t"idea": %s,' % json.dumps(description["idea"]))
    lines.append('\t"line_length": %s,' % json.dumps(description["line_length"]))
    for key in ("pieces", "objects"):
        lines.append('\t"%s": [' % key)
        entries = [("\t\t" + json.dumps(entry, separators=(", ", ": ")).replace("{", "{ ").replace("}", " }"))
                   for entry in description[key]]
        lines.append(",\n".join(entries))
        lines.append("\t],")
    lines.append('\t"line": [')
    lines.append(",\n".join("\t\t" + json.dumps(point, separators=(", ", ": ")) for point in description["line"]))
    lines.append("\t]")
    lines.append("}")
    with open(path, "w") as output:
        output.write("\n".join(lines) + "\n")
    return description


def main(arguments):
    sys.path.insert(0, HERE)
    import tracks
    chosen = set(arguments)
    for definition in tracks.TRACKS:
        if chosen and definition["stem"] not in chosen:
            continue
        description = write(definition)
        print("%-24s %3d pieces %3d objects  line %6.1f" % (definition["stem"], len(description["pieces"]),
                                                         len(description["objects"]), description["line_length"]))
        if description["overlaps"]:
            first = description["overlaps"][0]
            print("    the road crosses itself (%d places; first at %.0f and %.0f)" % (len(description["overlaps"]),
                                                                                  first[0], first[1]))


if __name__ == "__main__":
    main(sys.argv[1:])
