"""The 62 tracks in short form, read by track_layouts.py.

Each track: its stem and title (as the game's track table has them), its idea in a few words, the road pieces
after the start tile (S8/S16/S32 straights, L90/R90 curves of radius 16, L45/R45, TL/TR tight curves of radius 8,
BL/BR banked curves, UP/DN ramps of two units, J jump, B bumps, G gap, N narrow straight with NI/NO to narrow and
widen), the objects as (kind, distance from the car's start along the centre line, offset to the right of it
[, turn in degrees [, lift]]), the line of a fast run as (distance, offset) keys, and speed limits along that line
as (distance, units per second) keys where the road asks for a particular speed (a jump needs enough of it, a
pushed block little of it).

The road is 6 units wide between its walls (3.5 on the narrow pieces); the car is about one unit wide.
"""

CONE = "traffic_cone"
HALF_WIDTH = 2.6


def cone_gate(s, gap, width=2.6, kind=CONE, spacing=0.55, half=HALF_WIDTH):
    """A row of objects across the road with an opening `width` wide centred at offset `gap`."""
    items = []
    offset = -half
    while offset <= half + 1e-6:
        if abs(offset - gap) > width / 2.0:
            items.append((kind, s, round(offset, 2)))
        offset += spacing
    return items


def row(kind, s, offsets, yaw=0.0):
    return [(kind, s, offset, yaw) for offset in offsets]


def column(kind, s0, s1, step, offset, yaw=0.0):
    items = []
    s = s0
    while s <= s1 + 1e-6:
        items.append((kind, s, offset, yaw))
        s += step
    return items


def slalom(kind, s0, count, step, side=1.2):
    """Single objects alternating left and right of the centre; the line weaves to the other side of each."""
    items = []
    line = []
    for index in range(count):
        offset = side if 0 == index % 2 else -side
        items.append((kind, s0 + index * step, offset))
        line.append((s0 + index * step, -offset * 1.4))
    return items, line


TRACKS = []


def track(stem, title, idea, layout, objects=(), line=(), speed=()):
    TRACKS.append({"stem": stem, "title": title, "idea": idea, "layout": layout, "objects": list(objects),
                   "line": sorted(line), "speed": sorted(speed)})


# 1: one straight, the throttle and the finish line.
track("easy_does_it", "Easy Does It", "a straight: hold the throttle", "S32 S8")

# 2: cone gates that open on alternating sides between gentle bends.
_gates = []
_line = []
for _index, (_s, _gap) in enumerate([(20, 1.4), (34, -1.4), (48, 1.4), (78, -1.2), (92, 1.4), (122, -1.4),
                                     (136, 1.2), (152, -1.4), (166, 1.4)]):
    _gates += cone_gate(_s, _gap)
    _line += [(_s - 1.5, _gap), (_s + 1.5, _gap)]
track("conefusing", "Conefusing", "cone gates opening left and right", "S32 R45 S32 L45 S32 L45 R45 S32",
      _gates, _line)


def dodge(s, offset, clearance=1.9, span=3.0, limit=2.2):
    """Line keys that pass an object at `offset` on its roomier side."""
    side = offset - clearance if offset >= 0.0 else offset + clearance
    side = max(-limit, min(limit, side))
    return [(s - span, side), (s + span, side)]


def objects_and_line(placed, clearance=1.9, span=3.0):
    """Objects as (kind, s, offset[, yaw]) and the line keys that dodge each of them."""
    line = []
    for item in placed:
        line += dodge(item[1], item[2], clearance, span)
    return list(placed), line


# 3: long bends of one radius each way, at one steady speed.
track("steady_state_driving", "Steady State Driving", "long constant bends at a steady speed",
      "S16 R90 S8 R45 S16 L45 L90 S8 L90 S16 R45 S16",
      [("arrow_sign", 14, 2.9, -90), ("arrow_sign", 122, -2.9, 90), ("tire_stack_triple", 60, 2.4),
       ("tire_stack_triple", 160, -2.4)],
      [(14, -0.5), (60, 0.4), (160, 0.4)])

# 4: a long straight that rises and falls; speed is everything, the last bend takes it away.
track("speed_up", "Speed Up", "long straights over hills, one bend to brake for",
      "S32 S32 UP S32 DN S32 S32 R90 S32 S32 UP DN S32 L45 S32",
      [("concrete_barrier", 200, 1.9, 90), ("concrete_barrier", 215, -1.9, 90), ("arrow_sign", 186, 2.9, -90)],
      [(190, -1.4), (206, -1.6), (210, 1.3), (222, 1.3), (230, 0)])

# 5: one S-bend each way.
track("chicane", "Chicane", "a fast left-right-left chicane", "S16 R45 L45 L45 R45 S8",
      [("concrete_barrier", 10, 2.0, 90), ("concrete_barrier", 74, -2.0, 90)], [])

# 6: tight wiggles.
track("squiggles_for_giggles", "Squiggles for Giggles", "tight wiggles one after another",
      "S8 R45 L45 TL TR S8", [("tire_stack_single", 28, 0.0), ("tire_stack_single", 60, 0.0)],
      [(22, -1.4), (34, -1.4), (40, 0), (54, 1.4), (66, 1.4), (72, 0)])

# 7: hay bales (tyre stacks) staggered across a straight and a bend.
_hay = [("tire_stack_triple", 16, -1.6), ("tire_stack_triple", 16, -0.9), ("tire_stack_triple", 30, 1.6),
        ("tire_stack_triple", 30, 0.9), ("tire_stack_triple", 44, -1.4), ("tire_stack_triple", 44, -2.1),
        ("tire_stack_single", 44, -0.7), ("tire_stack_triple", 72, 1.5), ("tire_stack_triple", 72, 0.8),
        ("tire_stack_triple", 88, -1.5), ("tire_stack_triple", 88, -0.8)]
track("hay_is_for_horses", "Hay is for Horses", "hay stacks staggered across the road", "S32 S16 R45 S32 S8",
      _hay, [(12, 1.4), (20, 1.4), (26, -1.4), (34, -1.4), (40, 1.3), (48, 1.3), (68, -1.3), (76, -1.3),
             (84, 1.4), (92, 1.4), (98, 0)])

# 8: a corridor of cones with gates and a slalom.
_objects = (column(CONE, 8, 120, 6, -2.5) + column(CONE, 8, 120, 6, 2.5) + cone_gate(40, -1.2) + cone_gate(64, 1.2)
            + cone_gate(150, 0.0))
_s, _l = slalom(CONE, 80, 5, 8, 0.0)
track("conetastic", "Conetastic", "a corridor of cones, gates and a slalom", "S32 S32 S32 R45 S32 L45 S8",
      _objects + [(CONE, 84, 0.0), (CONE, 100, 0.0), (CONE, 116, 0.0)],
      [(36, -1.2), (44, -1.2), (60, 1.2), (68, 1.2), (80, -1.1), (88, -1.1), (96, 1.1), (104, 1.1),
       (112, -1.1), (120, -1.1), (146, 0), (154, 0)])

# 9: sliding blocks sweep across the road; time the gaps.
track("getting_pushed", "Getting Pushed", "blocks sweeping across the road",
      "S32 S16 S32 R45 S32 L45 S16",
      [("blocker", 30, 0, 0, 0.6), ("blocker", 62, 0, 0, 0.6), ("blocker", 120, 0, 0, 0.6),
       ("tire_stack_triple", 90, 2.4), ("tire_stack_triple", 90, -2.4)], [],
      [(20, 20), (70, 20), (110, 18), (130, 30)])

# 10: a short dash through a slab of explosive barrels and sticks of dynamite.
track("slaboom", "Slaboom", "a short dash past exploding barrels and dynamite", "S32 S16 R45 S8",
      [("exploding_barrel", 14, 0.0), ("exploding_barrel", 14, 0.7), ("stick_of_tnt", 28, -0.6),
       ("stick_of_tnt", 28, -1.1), ("exploding_barrel", 40, 1.0), ("exploding_barrel", 40, 1.7),
       ("stick_of_tnt", 58, -0.3)],
      [(8, -1.6), (18, -1.6), (24, 1.1), (32, 1.1), (36, -0.9), (44, -0.9), (54, 1.4), (62, 1.4)])

# 11: oil on the line through the bends: take the dry side.
track("leaking_oil", "Leaking Oil", "oil spills on the racing line of each bend", "S32 R90 S8 L90 S8",
      [("oil_spill", 24, 0.8), ("oil_spill", 46, 1.4), ("oil_spill", 66, -1.0), ("oil_spill", 88, -1.4),
      ],
      [(18, -1.4), (30, -1.4), (42, -0.6), (50, -0.6), (62, 1.4), (70, 1.4), (84, 0.6), (92, 0.6), (100, 0)])

# 12: bumps that unsettle the car between bends.
track("speed_bump", "Speed Bump", "rows of speed bumps between the bends", "S16 B S16 B R90 B S16 B",
      [("arrow_sign", 66, 2.9, -90), ("barrel", 100, 1.8)],
      [(96, -0.6), (104, -0.6), (110, 0)])

# 13: one right bend.
track("easy_right", "Easy Right", "one right bend to steer through", "S8 R90 S8", [("arrow_sign", 16, -2.9, 90)], [])

# 14: spike strips across half the road, then timed strips across all of it.
track("spiked_punch", "Spiked Punch", "spike strips across half the road, then timed ones",
      "S32 S16 R90 S32 L45 S16 S32 R45 S16",
      [("spike_strip", 20, -1.5), ("spike_strip", 40, 1.5), ("spike_strip", 66, -1.4), ("spike_strip", 96, 1.5),
       ("timed_spike_strip", 130, -1.5), ("timed_spike_strip", 130, 1.5), ("spike_strip", 160, -1.5),
       ("spike_strip", 190, 1.5)],
      [(14, 1.4), (26, 1.4), (34, -1.4), (46, -1.4), (60, 1.3), (72, 1.3), (90, -1.4), (102, -1.4),
       (110, 0), (154, 1.4), (166, 1.4), (184, -1.4), (196, -1.4)])

# 15: round and round: half circles one way and the other.
track("merry_go_round", "Merry Go Round", "half circles right and left, round and round",
      "S16 R90 R90 S16 L90 L90 S16",
      [("tire_stack_triple", 44, -2.3), ("tire_stack_triple", 112, 2.3)],
      [(44, 0.6), (112, -0.6)])

# 16: holes in the road: jump the gaps at speed, with a few cheese holes to steer around.
track("swiss_cheese", "Swiss Cheese", "gaps in the road to cross at speed", "S32 G S32 G R45 S32 G S32 L45 S16 S16",
      [("barrel", 70, -1.6), ("barrel", 150, 1.6)], [(64, 0.6), (76, 0.6), (144, -0.6), (156, -0.6)])

# 17: down into a hollow and up again, twice.
track("down_under", "Down Under", "down into hollows and up again", "S16 DN DN S16 UP UP R90 DN S16 UP S16",
      [("crate", 60, -1.5), ("crate", 60, 1.5), ("crate", 170, 0.0)], [(170, 1.6), (164, 1.4), (176, 1.4)])

# 18: loops of bends lined with exploding barrels.
track("loopy_boomer", "Loopy Boomer", "bends lined with exploding barrels", "S16 R90 L90 L90 R90 R90 S8",
      [("exploding_barrel", 26, 2.3), ("exploding_barrel", 50, -2.3), ("exploding_barrel", 76, 2.3),
       ("exploding_barrel", 100, -2.3), ("exploding_barrel", 126, 2.3), ("exploding_barrel", 150, -2.3),
       ],
      [(26, -0.4), (50, 0.4), (76, -0.4), (100, 0.4), (126, -0.4), (150, 0.4)])

# 19: rocket launchers fire across the road every five seconds.
track("blast_off", "Blast Off", "rockets fired across the road", "S32 S16 R45 S32 L45 S32 S8",
      [("rocket_base", 30, 3.0, 90), ("rocket_base", 60, -3.0, -90), ("rocket_base", 95, 3.0, 90),
       ("rocket_base", 130, -3.0, -90)], [(30, -1.0), (60, 1.0), (95, -1.0), (130, 1.0)])

# 20: nuclear bombs: do not touch.
track("new_clear_boom", "New Clear Boom", "nuclear bombs to steer well clear of", "S32 R45 S16 L45 S16",
      [("nuclear_bomb", 22, -1.4, 90), ("nuclear_bomb", 52, 1.6, 90), ("nuclear_bomb", 82, -1.2, 90)],
      [(16, 1.7), (28, 1.7), (46, -1.7), (58, -1.7), (76, 1.7), (88, 1.7)])

# 21: plank fences that cut the throttle when hit.
track("not_so_fast", "Not So Fast", "plank fences across the road, each with one way round",
      "S32 S16 L45 S16 S8",
      [("plank_barrier_single", 20, -1.4), ("plank_barrier_double", 40, 1.3), ("plank_barrier_single", 62, -1.4),
       ("plank_barrier_double", 82, 1.3)],
      [(14, 1.4), (26, 1.4), (34, -1.5), (46, -1.5), (56, 1.5), (68, 1.5), (76, -1.5), (88, -1.5)])

# 22: barrels in the tight turns.
track("your_turn_to_roll", "Your Turn to Roll", "barrels waiting in tight turns",
      "S32 TR S16 TL S16 TL S16 TR S32",
      [("barrel", 40, 1.2), ("barrel", 66, -1.2), ("barrel", 94, -1.2), ("barrel", 120, 1.2), ("barrel", 150, 0.0),
       ("barrel", 150, 2.0)],
      [(40, -0.8), (66, 0.8), (94, 0.8), (120, -0.8), (146, -1.6), (154, -1.6), (160, 0)])

# 23: a narrow zone with crossings: slow down between the crates.
track("school_zone", "School Zone", "a narrow lane with crates at the crossings",
      "S32 NI N N N NO R90 NI N N NO S16 L45 S16",
      [("crate", 46, -0.9), ("crate", 62, 0.9), ("arrow_sign", 30, 2.9, -90), ("crate", 110, 0.9),
       ("crate", 124, -0.9), ("traffic_cone", 36, -2.5), ("traffic_cone", 36, 2.5)],
      [(42, 0.6), (50, 0.6), (58, -0.6), (66, -0.6), (106, -0.6), (114, -0.6), (120, 0.6), (128, 0.6)],
      [(40, 14), (70, 14), (100, 14), (132, 30)])

# 24: circling around without spinning out: long bends and hairpins.
track("do_not_donut", "Do Not Donut", "hairpins that tempt a spin",
      "S32 TR TR S16 TL TL S32 R90 S16 TL TL S32 S16",
      [("tire_stack_triple", 60, 0.0), ("tire_stack_triple", 120, 0.0), ("tire_stack_triple", 220, 0.0)],
      [(56, 1.5), (64, 1.5), (116, -1.5), (124, -1.5), (216, 1.5), (224, 1.5), (230, 0)])

# 25: a spiral of cones.
_objects = []
_line = []
for _index, _s in enumerate(range(20, 230, 24)):
    _gap = [1.3, -1.3, 0.0][_index % 3]
    _objects += cone_gate(_s, _gap, 2.8)
    _line += [(_s - 2, _gap), (_s + 2, _gap)]
track("cone_spiracy", "Cone Spiracy", "a spiral of cone gates", "S32 R90 S16 R90 S16 R45 S16 R45 L90 L90 S32",
      _objects, _line)

# 26: a royal mess of oil on a short track.
track("royal_oil", "Royal Oil", "a short run through a field of oil", "S8 S8 R45 S16 S8",
      [("oil_spill", 12, -1.2), ("oil_spill", 22, 1.2), ("oil_spill", 32, -1.4), ("oil_spill", 44, 0.0),
       ("oil_spill", 44, 2.2), ("oil_spill", 58, -1.2)],
      [(8, 1.1), (16, 1.1), (18, -1.0), (26, -1.0), (28, 1.2), (36, 1.2), (40, -1.8), (48, -1.8), (54, 1.2),
       (62, 1.2)])

# 27: crates stacked along a winding road.
_crates = []
_line = []
for _index, _s in enumerate(range(16, 230, 20)):
    _side = 1.0 if 0 == _index % 2 else -1.0
    _crates += [("crate", _s, _side * 0.4), ("crate", _s, _side * 1.2), ("crate", _s, _side * 2.0)]
    _line += [(_s - 3, -_side * 1.6), (_s + 3, -_side * 1.6)]
track("have_a_crate_day", "Have a Crate Day", "walls of crates on alternating sides",
      "S32 S32 R90 S32 L90 S32 S32", _crates, _line)

# 28: tyre stacks with nuclear bombs hidden among them.
track("tired_nuke", "Tired Nuke", "tyre walls hiding nuclear bombs", "S32 L90 S32 R90 R45 S32 L45 S16",
      [("tire_stack_triple", 20, -2.0), ("tire_stack_triple", 20, -1.3), ("nuclear_bomb", 40, 1.5, 90),
       ("tire_stack_triple", 60, 1.6), ("nuclear_bomb", 90, -1.5, 90), ("tire_stack_triple", 120, -1.6),
       ("nuclear_bomb", 150, 1.5, 90), ("tire_stack_triple", 180, 1.6), ("tire_stack_triple", 180, 0.9),
       ("tire_stack_single", 175, -1.5)],
      [(16, 1.2), (24, 1.2), (34, -1.7), (46, -1.7), (56, -0.6), (64, -0.6), (84, 1.7), (96, 1.7),
       (116, 0.6), (124, 0.6), (144, -1.7), (156, -1.7), (176, -1.2), (184, -1.2), (190, 0.4)])

# 29: over the hills at full speed: ramps and a jump on a long road.
track("high_speed_hill", "High Speed Hill", "crests and a jump taken flat out",
      "S32 UP S16 DN S32 UP DN J S32 R45 S32",
      [("barrel", 150, -1.8), ("barrel", 250, 1.8)], [(150, 0.4), (250, -0.4)])

# 30: a hollow with exploding barrels at its bottom.
track("boomer_botto", "Boomer Botto", "explosives waiting at the bottom of a dip", "S32 DN S16 S16 UP S16 R45 S32 S8",
      [("exploding_barrel", 58, -1.2), ("exploding_barrel", 58, -0.5), ("stick_of_tnt", 72, 1.2),
       ("stick_of_tnt", 72, 0.6), ("exploding_barrel", 86, -1.0), ("exploding_barrel", 130, 1.3)],
      [(52, 1.3), (62, 1.3), (68, -1.1), (76, -1.1), (82, 1.2), (90, 1.2), (126, -0.9), (134, -0.9)])

# 31: gaps, more and wider apart, between bends.
track("mind_the_gaps", "Mind the Gaps", "one gap after another between the bends",
      "S32 G S16 G S32 R45 S32 G S16 L90 S16 G S16",
      [("arrow_sign", 140, 2.9, -90), ("arrow_sign", 190, -2.9, 90)], [])

# 32: flying: jumps one after another.
track("dusty_harrier", "Dusty Harrier", "jump after jump", "S16 S8 J S8 J", [], [], [])

# 33: dynamite and barrels in the middle of the road.
track("have_a_blast", "Have A Blast", "dynamite and barrels across the racing line",
      "S32 S16 R45 S32 L90 S32 R45 S16",
      [("stick_of_tnt", 20, 0.0), ("stick_of_tnt", 20, -0.5), ("exploding_barrel", 40, 1.0), ("exploding_barrel", 40, 1.7),
       ("stick_of_tnt", 62, -0.9), ("exploding_barrel", 90, 0.5), ("exploding_barrel", 110, -1.2), ("stick_of_tnt", 140, 1.0),
       ("exploding_barrel", 160, -0.6)],
      [(16, 1.4), (24, 1.4), (36, -0.9), (44, -0.9), (58, 1.1), (66, 1.1), (86, -1.5), (94, -1.5), (106, 0.8),
       (114, 0.8), (136, -1.0), (144, -1.0), (156, 1.4), (164, 1.4)])

# 34: a jump over a drop with the landing out of sight.
track("leap_of_faith", "Leap of Faith", "a jump down into the unseen", "S32 J DN R90 S32 UP J DN S16",
      [("concrete_barrier", 88, -2.0, 90), ("concrete_barrier", 88, 2.0, 90)], [], [])

# 35: out along a straight, round a tear drop and back.
track("tear_drop", "Tear Drop", "out, round a tear-drop loop and back", "S32 S32 L45 S16 R90 R90 R45 S32 S32 S16",
      [("tire_stack_triple", 120, -2.3), ("tire_stack_triple", 150, -2.3), ("arrow_sign", 60, 2.9, -90)],
      [(120, -0.8), (150, -0.8)])

# 36: boxes cut the road into narrow lanes.
_crates = []
_line = []
for _index, _s in enumerate(range(20, 330, 22)):
    _lane = [-1.5, 1.5, 0.0][_index % 3]
    for _offset in (-2.3, -1.5, -0.7, 0.0, 0.7, 1.5, 2.3):
        if abs(_offset - _lane) > 1.0:
            _crates.append(("crate", _s, _offset))
    _line += [(_s - 3, _lane), (_s + 3, _lane)]
track("box_cutter", "Box Cutter", "crate walls with one lane through each",
      "S32 S32 L90 S32 R90 S32 R45 S32 L45 S32 S16", _crates, _line)

# 37: crates to break through or go round.
track("box_breaker", "Box Breaker", "crates stacked in the way", "S32 S16 R45 S32 S16",
      [("crate", 18, -1.0), ("crate", 18, -0.3), ("crate", 18, 0.4), ("crate", 36, 0.0), ("crate", 36, 0.7),
       ("crate", 36, 1.4), ("crate", 58, -1.2), ("crate", 58, -0.5), ("crate", 80, 0.5), ("crate", 80, 1.2),
       ("crate", 80, 1.9)],
      [(14, 1.6), (22, 1.6), (32, -1.4), (40, -1.4), (54, 0.8), (62, 0.8), (76, -1.2), (84, -1.2)])

# 38: road works: barriers, cones, planks, a spike strip and signs narrow the road.
track("construction_zone", "Construction Zone", "road works: barriers, cones, planks, spikes, signs",
      "S32 S32 R90 S32 L90 S32 S32 R45",
      [("concrete_barrier", 24, -2.0, 90), ("arrow_sign", 30, 2.9, -90), ("traffic_cone", 40, -1.4),
       ("traffic_cone", 43, -1.0), ("traffic_cone", 46, -0.6), ("plank_barrier_single", 60, 1.5),
       ("concrete_barrier", 110, 2.0, 90), ("traffic_cone", 125, -1.6), ("traffic_cone", 128, -1.2),
       ("arrow_sign", 150, -2.9, 90), ("plank_barrier_double", 165, -1.5), ("spike_strip", 190, 1.5),
       ("concrete_barrier", 210, -2.0, 90), ("traffic_cone", 222, 1.4)],
      [(20, 0.6), (30, 0.2), (38, 1.2), (48, 1.2), (56, -1.4), (64, -1.4), (106, -0.6), (114, -0.6), (122, 0.8),
       (130, 0.8), (160, 1.4), (170, 1.4), (185, -1.4), (195, -1.4), (206, 0.6), (214, 0.6), (220, -0.6), (226, -0.6)],
      [])

# 39: a long winding noodle.
track("the_noodle", "The Noodle", "a long winding road", "S16 R45 L45 L45 R90 L90 R45 R45 L45 L45 R45 S16 S16",
      [], [], [])

# 40: cannons aim down the road and fire once the car comes near.
track("cannon_ball", "Cannon... Ball!", "cannons firing down the road", "S32 S32 R45 S32 S8",
      [("cannon", 36, 1.4), ("cannon", 70, 0.0), ("cannon", 104, 1.2)],
      [(28, -1.5), (42, -1.5), (62, 1.5), (76, 1.5), (96, -1.4), (110, -1.4)])

# 41: a long run past many cannons.
_cannons = []
_line = []
for _index, _s in enumerate(range(30, 320, 30)):
    _side = 1.3 if 0 == _index % 2 else -1.3
    _cannons.append(("cannon", _s, _side))
    _line += [(_s - 8, -_side * 1.2), (_s + 4, -_side * 1.2)]
track("dodge_ball", "Dodge Ball", "a long run past a battery of cannons",
      "S32 S32 R90 S32 L90 S32 S32 L90 S32 R90 S32", _cannons, _line)

# 42: a box of barriers with dynamite inside.
track("the_hot_box", "The Hot Box", "a box of barriers with dynamite inside", "S32 R90 S32 L90 S16 L90 S16 R90 S16",
      [("concrete_barrier", 30, -1.9, 90), ("concrete_barrier", 30, 1.9, 90), ("stick_of_tnt", 40, 0.6),
       ("stick_of_tnt", 44, -0.6), ("exploding_barrel", 80, 1.4), ("concrete_barrier", 100, -1.9, 90),
       ("stick_of_tnt", 140, -1.0), ("exploding_barrel", 170, 1.2), ("stick_of_tnt", 200, 0.0),
       ("concrete_barrier", 230, 1.9, 90)],
      [(36, -0.8), (46, 0.6), (76, -0.6), (84, -0.6), (96, 0.6), (104, 0.6), (136, 1.0), (144, 1.0), (166, -0.8),
       (174, -0.8), (196, 1.5), (204, 1.5), (226, -1.0), (234, -1.0)])

# 43: every object that costs time: oil, cones, planks, crates.
track("penalty_box", "Penalty Box", "oil, cones, planks and crates that cost time",
      "S32 S16 R90 S32 L45 S32 L45 S32 R90 S32",
      [("oil_spill", 24, 1.2), ("traffic_cone", 40, -1.0), ("traffic_cone", 42, -0.5), ("plank_barrier_single", 60, 1.4),
       ("crate", 90, -1.4), ("oil_spill", 120, -1.2), ("plank_barrier_double", 150, 1.4), ("crate", 180, 1.2),
       ("oil_spill", 210, 0.0), ("traffic_cone", 240, 1.0), ("plank_barrier_single", 260, -1.4),
       ("timed_spike_strip", 225, 1.5)],
      [(20, -1.0), (28, -1.0), (38, 1.0), (44, 1.0), (56, -1.5), (64, -1.5), (86, 0.8), (94, 0.8), (116, 1.2),
       (124, 1.2), (146, -1.5), (154, -1.5), (176, -0.8), (184, -0.8), (206, -1.9), (214, -1.9), (220, -1.5), (230, -1.5), (236, -0.8),
       (244, -0.8), (256, 1.5), (264, 1.5)])

# 44: up and up, then down.
track("sky_high", "Sky High", "a long climb, then the drop",
      "S16 UP UP S16 UP R90 UP UP S16 UP L90 UP UP S32 DN DN DN R90 DN DN DN DN DN S32",
      [("arrow_sign", 80, 2.9, -90), ("arrow_sign", 200, -2.9, 90)], [], [])

# 45: oil in the bends: slip, slide, keep off the walls.
track("slip_and_slide", "Slip and Slide", "oil spilt in every bend", "S16 R90 S16 L90 L45 S16",
      [("oil_spill", 40, 0.4), ("oil_spill", 48, -1.0), ("oil_spill", 80, 1.0), ("oil_spill", 90, -0.2),
       ("oil_spill", 110, 0.8), ("oil_spill", 120, 1.6)],
      [(36, -1.6), (52, 1.0), (56, 1.0), (76, -1.0), (86, 1.6), (94, 1.6), (106, -1.0), (124, -1.0)])

# 46: crates on jumps and ramps.
track("flipping_boxes", "Flipping Boxes", "crates on the jumps and crests",
      "S32 J R90 UP DN S32 J L90 S32 J S16",
      [("crate", 28, -1.5), ("crate", 28, 1.5), ("crate", 90, 0.0), ("crate", 140, -1.2), ("crate", 140, 1.2),
       ("crate", 200, 1.5)],
      [(86, 1.5), (94, 1.5), (196, -0.5), (204, -0.5), (210, 0)])

# 47: the road splits around a line of barriers; pick a side.
_barriers = column("concrete_barrier", 20, 100, 2.4, 0.0, 90)
track("banana_split", "Banana Split", "a split road: barriers down the middle", "S32 S32 R45 S32 S16", _barriers,
      [(10, 0), (18, 1.6), (104, 1.6), (112, 0)])

# 48: rows of exploding barrels that go off one after another.
_chain = []
for _s in range(24, 190, 36):
    _chain += [("exploding_barrel", _s, -2.3), ("exploding_barrel", _s + 2.5, -1.6), ("exploding_barrel", _s + 5, -2.3),
               ("exploding_barrel", _s + 18, 2.3), ("exploding_barrel", _s + 20.5, 1.6), ("exploding_barrel", _s + 23, 2.3)]
track("chain_reaction", "chain_reaction", "rows of barrels that set each other off",
      "S32 S32 L90 S32 R90 S32 S32", _chain,
      [(_s + 2.5, 0.6) for _s in range(24, 190, 36)] + [(_s + 20.5, -0.6) for _s in range(24, 190, 36)])

# 49: turn after turn with signs that do not help.
track("lost", "Lost", "turn after turn, signs pointing every way",
      "S16 L90 S8 R90 S8 R90 S16 L90 S16",
      [("arrow_sign", 10, 2.9, -90), ("arrow_sign", 50, -2.9, 90), ("arrow_sign", 90, 2.9, -90),
       ("arrow_sign", 130, -2.9, 90)], [], [])

# 50: long open straights with a few lone objects.
track("wide_open", "Wide Open", "long open straights, flat out", "S32 S32 R45 S32 S32 L90 S32 R45 S32",
      [("barrel", 60, 1.6), ("tire_stack_triple", 150, -1.6), ("crate", 220, 1.6)],
      [(60, -0.4), (150, 0.4), (220, -0.4)])

# 51: a short run straight at the cannons.
track("cannonball_run", "Cannonball Run", "a short run through a cannon battery", "S32 S32 S8",
      [("cannon", 26, 1.5), ("cannon", 46, 0.0), ("cannon", 66, 1.5)],
      [(18, -1.5), (32, -1.5), (38, 1.5), (52, 1.5), (58, -1.5), (72, -1.5)])

# 52: a minefield.
track("mince_raft", "Mince Raft", "a minefield to thread at speed", "S32 S32 R45 S32 L45 S32",
      [("proximity_mine", 24, -1.4), ("proximity_mine", 44, 1.4), ("proximity_mine", 64, -1.2),
       ("proximity_mine", 90, 1.2), ("proximity_mine", 115, -1.3), ("proximity_mine", 140, 1.3)],
      [(20, 1.0), (28, 1.0), (40, -1.0), (48, -1.0), (60, 1.0), (68, 1.0), (86, -1.0), (94, -1.0),
       (111, 1.0), (119, 1.0), (136, -1.0), (144, -1.0)])

# 53: mines on a long highway.
_mines = []
_line = []
for _index, _s in enumerate(range(30, 270, 26)):
    _offset = [-1.4, 1.4, 0.0, 1.4, -1.4][_index % 5]
    _mines.append(("proximity_mine", _s, _offset))
    _line += dodge(_s, _offset, 2.1, 4.0)
track("highway_minetance", "Highway Minetance", "mines along a long highway",
      "S32 S32 S32 R45 S32 S32 L45 S32 S32 S32", _mines, _line)

# 54: rockets and sliding blocks.
track("robo_blast", "Robo Blast", "rockets and sliding blocks", "S32 S32 R90 S32 L45 S32 S16",
      [("rocket_base", 30, 3.0, 90), ("blocker", 56, 0, 0, 0.6), ("rocket_base", 100, -3.0, -90),
       ("blocker", 130, 0, 0, 0.6), ("rocket_base", 160, 3.0, 90)], [(30, -1.0), (100, 1.0), (160, -1.0)],
      [(45, 22), (68, 30), (120, 22), (140, 30)])

# 55: rows of barrels like dominoes, a push sets the row going.
_rows = []
_line = []
for _index, _s in enumerate(range(24, 280, 30)):
    _side = 1.0 if 0 == _index % 2 else -1.0
    _rows += [("barrel", _s + _step * 0.9, _side * (0.4 + _step * 0.45)) for _step in range(5)]
    _rows.append(("stick_of_tnt", _s + 4.5, _side * 0.2))
    _line += [(_s - 2, -_side * 1.6), (_s + 6, -_side * 1.6)]
track("doominos", "Doominos", "diagonal rows of barrels like dominoes",
      "S32 S32 L90 S32 R90 S32 S32 R45 S16", _rows, _line)

# 56: every kind of explosive.
track("ok_boomer", "Ok Boomer", "every kind of explosive on one track",
      "S32 S32 R90 S32 L90 S32 L45 S32 R45",
      [("exploding_barrel", 24, 1.0), ("stick_of_tnt", 44, -1.0), ("nuclear_bomb", 70, 1.5, 90),
       ("proximity_mine", 100, -1.3), ("exploding_barrel", 130, -1.2), ("exploding_barrel", 130, -0.5),
       ("stick_of_tnt", 160, 1.2), ("nuclear_bomb", 200, -1.5, 90), ("proximity_mine", 230, 1.3),
       ("rocket_base", 115, 3.0, 90)],
      [(20, -0.9), (28, -0.9), (40, 1.0), (48, 1.0), (64, -1.7), (76, -1.7), (96, 1.0), (104, 1.0),
       (126, 1.3), (134, 1.3), (156, -1.0), (164, -1.0), (194, 1.7), (206, 1.7), (226, -1.0), (234, -1.0)])

# 57: one tight right hairpin-ish bend.
track("hard_right", "Hard Right", "one tight right bend", "S16 TR S16", [("tire_stack_triple", 25, 2.0)], [])

# 58: a longer ride of circles.
track("merry_go_round_2", "WIP: Merry Go Round 2", "more and longer half circles",
      "S32 R90 R90 S16 L90 L90 S16 R90 R90 S32 L90 L90 S32",
      [("tire_stack_triple", 60, -2.3), ("tire_stack_triple", 140, 2.3), ("tire_stack_triple", 220, -2.3),
       ("tire_stack_triple", 300, 2.3),
       ("barrel", 100, 1.8), ("barrel", 260, -1.8)],
      [(60, 0.6), (100, -0.5), (140, -0.6), (220, 0.6), (260, 0.5), (300, -0.6)])

# 59: hills, fast.
track("Dravnik_20191206_03", "WIP: Speedy Hills", "rolling hills taken fast",
      "S32 UP DN S32 UP S16 DN S32 R45 UP DN S32 UP DN S32 L90 S32 UP S32 DN S32 R45 UP DN S32 L45 S32",
      [("barrel", 100, 1.8), ("barrel", 250, -1.8), ("barrel", 400, 1.8)], [(100, -0.4), (250, 0.4), (400, -0.4)])

# 60: explosives crossing the road diagonally.
_cross = []
_line = []
for _index, _s in enumerate(range(30, 520, 40)):
    _side = 1.0 if 0 == _index % 2 else -1.0
    _cross += [("exploding_barrel", _s, _side * 2.2), ("stick_of_tnt", _s + 3, _side * 1.2),
               ("exploding_barrel", _s + 6, _side * 0.2)]
    _line += [(_s - 2, -_side * 1.5), (_s + 8, -_side * 1.6)]
track("criss_cross_bang", "WIP: Criss Cross Bang", "explosive lines criss-crossing the road",
      "S32 S32 R90 S32 L90 S32 S32 L90 S32 R90 S32 R45 S32 L45 S32 S32", _cross, _line)

# 61: a tower: two laps of a climbing square to the top, a bridge across to a second tower, two laps of it down.
# Each lap rises a full 16 units, so the lap above always clears the chase camera, which rides about 13 units over
# the car; the bridge leaves the first tower along a side no lap runs above, high over the start road, and the way
# out of the second tower runs under its own laps, 16 units down.
track("ormlet_the_tower", "Bonus: The Tower", "climb a square tower two laps up, cross over, two laps down",
      "S32 " + "UP UP BR " * 7 + "UP UP S32 S32 " + "DN DN BL " * 7 + "DN DN S16",
      [("arrow_sign", 20, 2.9, -90), ("tire_stack_triple", 490, -2.2), ("tire_stack_triple", 510, 2.2)],
      [(490, 0.8), (510, -0.8)])

# 62: a long wander back and forth with a little of everything on the way.
_legs = [
    "S32 S32 R90 S16 R90",
    "S32 B S16 L90 S16 L90",
    "S32 UP DN R90 S16 R90",
    "S32 J L90 S16 L90",
    "S32 NI N NO S16 R90 S16 R90",
    "S32 G S16 L90 S16 L90",
    "S32 S32 R90 S16 R90",
    "S32 B S16 L90 S16 L90",
    "S32 S32 R45",
]
track("bonus_where_do_i_go", "Bonus: Where Do I Go?", "a long wander back and forth with a bit of everything",
      "S16 " + " ".join(_legs) + " S16",
      [("arrow_sign", 30, 2.9, -90), ("traffic_cone", 100, 1.5), ("traffic_cone", 104, -1.5), ("oil_spill", 200, 1.4),
       ("crate", 300, -1.5), ("barrel", 420, 1.5), ("tire_stack_triple", 520, -1.5), ("arrow_sign", 640, -2.9, 90),
       ("crate", 760, 1.5), ("plank_barrier_single", 860, -1.4), ("traffic_cone", 980, 1.5), ("barrel", 1100, -1.5),
       ("spike_strip", 360, 1.5), ("timed_spike_strip", 700, -1.5), ("blocker", 600, 0, 0, 0.6),
       ("rocket_base", 1040, 3.0, 90)],
      [(100, 0), (200, -0.6), (300, 0.6), (350, -1.4), (370, -1.4), (420, -0.6), (520, 0.6), (690, 1.4),
       (710, 1.4), (760, -0.6), (860, 1.5), (980, -0.6), (1100, 0.6)])
