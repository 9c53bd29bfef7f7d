"""The cutscenes that open level 1 of each mode, each from one description:
what stands in it, when things show, how the camera and the pieces move,
the subtitles, the sounds and the signals. From it come the cutscene's
timeline asset (content/timelines/NAME.json) and its objects under
AllCutscenesAssets. Positions are in the mode environment's axes; the
cutscene camera is one object for both, so its keys are turned into the
scene's axes here.

Dust, the gate: a transport flies over the compound and drops the squad by
parachute short of the south wall; as they land the fuel drums by the gate
go up. Frost, the checkpoint: an enemy fuel convoy drives down the frozen
road and halts at the boom gate; the squad's charges blow its tanker and the
drum stack beside it."""

import math
from dataclasses import dataclass, field

import cutscene_props as props
import levels

# Inside the Part's "a short cutscene" of 10 to 20 s.
DURATION_RANGE = (10.0, 20.0)
# A subtitle fades in and out over this long (its clip's ease-in and ease-out).
SUBTITLE_FADE = 0.4
SUBTITLE_LINES = (2, 4)
# The camera ends where the player's eye is at the level's start.
EYE_HEIGHT = 1.6


@dataclass(frozen=True)
class Key:
    t: float
    position: tuple
    rotation: tuple = None  # None: the piece keeps its own


# Key frames every this long where a move is laid out as a curve here.
SAMPLE_STEP = 0.25


@dataclass
class Cutscene:
    name: str             # the timeline asset and the cutscene's root object
    origin: tuple         # where the mode's environment is built
    duration: float
    pieces: list          # Props under the root
    camera: list          # Keys in the environment's axes
    moves: dict           # piece path under the root -> Keys (its parent's axes)
    shown: dict           # piece path -> [(start, end)] it is active in
    subtitles: list       # (start, end, rich text)
    sounds: list          # (start, end, clip)
    signals: list         # (time, SignalsTimelines operation)
    barrels: list         # piece paths: SignalsTimelines.Barrels
    blasts: list          # piece paths: SignalsTimelines.BarrelsActivation
    chutes: list = field(default_factory=list)  # piece paths: SignalsTimelines.Parachute_Obj


def look(frm, to):
    """The (pitch, yaw, 0) that turns the camera at `frm` toward `to`; pitch
    down is positive."""
    dx, dy, dz = (b - a for a, b in zip(frm, to))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (pitch, yaw, 0.0)


def shot(t, frm, to):
    return Key(t, frm, look(frm, to))


def eye_key(t, start):
    x, y, z, yaw = start
    return Key(t, (x, y + EYE_HEIGHT, z), (0.0, yaw, 0.0))


def braking(t0, t1, frm, to):
    """Keys from `frm` at t0 to `to` at t1, slowing to a halt, at a constant
    speed between keys (so a track of them is linear)."""
    steps = max(1, round((t1 - t0) / SAMPLE_STEP))
    keys = []
    for i in range(steps + 1):
        u = i / steps
        s = 1 - (1 - u) ** 2
        keys.append(Key(t0 + (t1 - t0) * u, tuple(a + (b - a) * s for a, b in zip(frm, to))))
    return keys


def along(keys, t):
    """The linear position on `keys` at time t (for aiming the camera at a mover)."""
    if t <= keys[0].t:
        return keys[0].position
    for a, b in zip(keys, keys[1:]):
        if t <= b.t:
            u = (t - a.t) / (b.t - a.t)
            return tuple(p + (q - p) * u for p, q in zip(a.position, b.position))
    return keys[-1].position


# --- Dust, the gate ---------------------------------------------------------

def _level_start(level):
    return (*level.start, level.yaw)


DUST_START = _level_start(levels.DUST[0])
FLIGHT_Y = 32.0
FLIGHT_X = 4.0
FLIGHT_SPEED = 22.0  # m/s, north
DUST_LENGTH = 15.5
# On past the compound until the end: a last key holds.
FLIGHT = [Key(0.0, (FLIGHT_X, FLIGHT_Y, -150.0)),
          Key(DUST_LENGTH, (FLIGHT_X, FLIGHT_Y, -150.0 + DUST_LENGTH * FLIGHT_SPEED))]
RAMP_BEHIND = 8.0  # the troopers leave by the rear ramp
CHUTES_OPEN = 6.2
# Each trooper: when it jumps, its sideways step off the line, where it lands and when.
# They land to either side of the player's line toward the gate.
JUMPS = [(4.5, -1.5, (-3.2, 0, -25.0), 11.0), (4.85, 0.0, (3.4, 0, -24.5), 11.3), (5.2, 1.5, (-1.9, 0, -21.5), 11.6)]
DUST_STACK = (12.0, 0.0, -17.1)  # against the inner wall, beside the gate
DUST_BLAST = (11.8, 14.0)


def _plane_at(t):
    return along(FLIGHT, t)


def _trooper_keys(jump, step, land, landing):
    x, y, z = _plane_at(jump)
    exit_point = (x + step, y, z - RAMP_BEHIND)
    opened = (x + step * 2, y - 3.2 * (CHUTES_OPEN - jump) - 2.0, z - RAMP_BEHIND + 4.0)
    return [Key(jump, exit_point), Key(CHUTES_OPEN, opened), Key(landing, land)]


# A chute, once its trooper is down, slumps beside him (away from the player's
# line to the gate) and is gathered in: it sinks out of sight.
CHUTE_SLUMP, CHUTE_GATHERED = 1.2, 3.0
CHUTE_DOWN = (2.5, -6.1, 1.5)
CHUTE_AWAY = -7.9


def _chute_keys(landing, side):
    x, y, z = CHUTE_DOWN
    return [Key(landing, (0, 0, 0), (0, 0, 0)), Key(landing + CHUTE_SLUMP, (side * x, y, z), (10, 0, -side * 10)),
            Key(landing + CHUTE_GATHERED, (side * x, CHUTE_AWAY, z), (10, 0, -side * 10))]


def _rising(piece, start, end, rise, drift=(0.0, 0.0)):
    """A blast piece's keys: from where it stands, up by `rise` and across by `drift`."""
    x, y, z = piece
    return [Key(start, piece), Key(end, (x + drift[0], y + rise, z + drift[1]))]


def _blast_moves(name, start, end):
    return {f"{name}/Fireball": _rising((0, 1.6, 0), start, end, 1.4),
            f"{name}/Smoke": _rising((-0.6, 4.4, 0.3), start, end, 3.0, (-0.6, 0.3)),
            f"{name}/SmokeHigh": _rising((0.5, 6.0, -0.2), start, end, 3.5, (0.7, -0.3))}


def dust():
    troopers = [f"Trooper{i + 1}" for i in range(len(JUMPS))]
    pieces = [props.transport("Transport")]
    moves = {"Transport": FLIGHT}
    shown = {}
    for name, (jump, step, land, landing) in zip(troopers, JUMPS):
        body = props.trooper(name)
        body.pieces.append(props.chute("Chute").json())
        pieces.append(body)
        moves[name] = _trooper_keys(jump, step, land, landing)
        moves[f"{name}/Chute"] = _chute_keys(landing, 1 if land[0] > 0 else -1)
        shown[name] = [(jump, None)]
    pieces.append(props.drum_stack("DrumStack", DUST_STACK))
    blast = props.blast("Blast", DUST_STACK)
    pieces.append(blast)
    moves.update(_blast_moves("Blast", *DUST_BLAST))

    def squad(t):
        """Where the squad is at t, for the camera to follow it down."""
        spots = [along(moves[name], t) for name in troopers]
        return tuple(sum(c) / len(spots) for c in zip(*spots))

    camera = [
        shot(0.0, (10, 1.8, -40), _plane_at(0.8)),
        shot(3.6, (12, 2.6, -38), _plane_at(3.6)),
        shot(CHUTES_OPEN, (14, 4, -34), squad(CHUTES_OPEN)),
        shot(9.0, (16, 5, -44), squad(9.0)),
        shot(11.0, (4, 5.5, -33.5), (2, 1.0, -22)),
        shot(12.2, (2.5, 5.2, -31), DUST_STACK),
        shot(13.6, (1.2, 3.0, -29.6), (6, 1.5, -18)),
        eye_key(15.0, DUST_START),
    ]
    return Cutscene(
        name="DustGate", origin=(0, 0, 0), duration=DUST_LENGTH,
        pieces=pieces, camera=camera, moves=moves, shown=shown,
        subtitles=[(0.6, 3.8, "<b>PILOT:</b> Over the Dust compound. Green light, go!"),
                   (4.6, 8.6, "<b>SQUAD LEAD:</b> Chutes open. Four hostiles hold the south gate."),
                   (9.2, 11.6, "<b>SQUAD LEAD:</b> Down inside the wall. Regroup on me."),
                   (12.0, 15.2, "<b>SQUAD LEAD:</b> There goes their fuel. Move up and clear the gate!")],
        sounds=[(0.0, 9.5, "aircraft_drone"), (6.0, 11.8, "wind"), (DUST_BLAST[0], DUST_BLAST[0] + 2.6, "explosion")],
        signals=[(CHUTES_OPEN, "ParachuteEnbling"), (DUST_BLAST[0], "BlastStart"), (DUST_BLAST[1], "BlastEnd")],
        barrels=["DrumStack"], blasts=["Blast"], chutes=[f"{t}/Chute" for t in troopers])


# --- Frost, the checkpoint ---------------------------------------------------

FROST_START = _level_start(levels.FROST[0])
LANE_X = 1.2
# The convoy drives south (turned to face it) and halts short of the fence.
TRUCK = braking(1.0, 8.5, (LANE_X, 0, 26.0), (LANE_X, 0, -9.0))
TANKER = braking(1.0, 9.0, (LANE_X, 0, 35.0), (LANE_X, 0, -0.5))
# The tanker's tank, seen from where the tanker halts (its cargo sits 1.4 m behind the cab).
TANKER_BLAST = (LANE_X, 0.0, 0.9)
FROST_STACK = (-3.4, 0.0, -2.0)
FROST_BLAST = (11.0, 13.4)


def frost():
    pieces = [props.truck("Truck", "box", yaw=180), props.truck("Tanker", "tank", yaw=180),
              props.drum_stack("DrumStack", FROST_STACK, yaw=90),
              props.blast("TankerBlast", TANKER_BLAST), props.blast("DrumBlast", FROST_STACK)]
    # Two of the squad wait either side of the player, south of the checkpoint.
    for name, x, z, yaw in (("Trooper1", -3.6, -29.0, 5), ("Trooper2", 3.8, -28.6, -8)):
        pieces.append(props.trooper(name))
        pieces[-1].position, pieces[-1].rotation = (x, 0, z), (0, yaw, 0)
    moves = {"Truck": TRUCK, "Tanker": TANKER}
    moves.update(_blast_moves("TankerBlast", *FROST_BLAST))
    moves.update(_blast_moves("DrumBlast", *FROST_BLAST))
    camera = [
        shot(0.0, (0, 18, -56), (0, 4, -16)),
        shot(3.0, (0, 12, -40), (0, 2, -10)),
        shot(6.0, (-7, 6, -22), along(TRUCK, 6.0)),
        shot(9.0, (-4, 4.0, -21), (1, 1.5, -4)),
        shot(12.5, (2.5, 3.2, -23), (0, 3, -1)),
        eye_key(15.0, FROST_START),
    ]
    return Cutscene(
        name="FrostCheckpoint", origin=(-287, 0, 0), duration=15.5,
        pieces=pieces, camera=camera, moves=moves, shown={},
        subtitles=[(0.6, 3.8, "<b>SQUAD LEAD:</b> Frost base, south checkpoint. Stay low in the trees."),
                   (4.4, 8.6, "<b>SQUAD LEAD:</b> Fuel convoy rolling in. That tanker feeds the base."),
                   (9.0, 11.4, "<b>SQUAD LEAD:</b> Charges are set. Now!"),
                   (12.0, 15.2, "<b>SQUAD LEAD:</b> Four sentries at the boom gate. Take them down!")],
        sounds=[(0.0, 8.0, "wind"), (0.8, 10.8, "truck_rumble"),
                (FROST_BLAST[0], FROST_BLAST[0] + 2.6, "explosion")],
        signals=[(FROST_BLAST[0], "BlastStart"), (FROST_BLAST[1], "BlastEnd")],
        barrels=["Tanker/Tank", "DrumStack"], blasts=["TankerBlast", "DrumBlast"])


# In Cutscene order, which is the modes' order: Mode1 = 0 (Dust), Mode2 = 1 (Frost).
CUTSCENES = [dust(), frost()]
