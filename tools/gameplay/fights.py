"""The fight of each level: where its soldiers, tanks and barrels stand, in
the mode environment's own axes (x, z, and the floor height for a soldier
on a raised floor), and how the soldiers come in.

A soldier comes in one of three ways: standing from the level's start, as one
of a group (a SpawnEnemy; the first group of a chain starts with the level,
each later one when the one before it has been cleared, and some groups start
alongside the first), or one by one (a SpawnEnemyOneByOne started by the
level's start, GapTime apart). Every soldier faces the player's start and is
a kill that counts; tanks and barrels are not.

From level 2 on the soldiers are AI soldiers: each stands at a post, either
guarding it or walking a patrol route of 2 to 4 waypoints with pauses, and
the level's AIData settings fit its idea. A route that leaves the walkable
floor is refused (routes.py)."""

import math
from dataclasses import dataclass

import routes

SOLDIER = "enemies/Soldier"
AI_SOLDIER = "enemies/AISoldier"
AI_DATA = "Brindo.Zelmar.Enemy.AIData"
WAYPOINT = "Brindo.Zelmar.Waypoint.WaypointIdentifier"
TANK = "enemies/Tank"
BARREL = "enemies/ExplosiveBarrel"

# A barrel's blast pushes every body this close: none so close to where the player starts.
BLAST_RADIUS = 12.5
# A soldier caught in this many blasts dies (each one reaches all three of its body colliders).
BLASTS_TO_KILL = 2
# One shot at a barrel, with every barrel it sets off, takes out at most this many soldiers.
CHAIN_KILLS = 4
# The soldiers of an in-place level are all within reach of the fixed spot, none on top of it.
IN_PLACE_RANGE = (10.0, 35.0)
# Their waypoints may lead up to the player's floor, not onto the player.
IN_PLACE_ROUTE_RANGE = (5.0, 35.0)
# Waypoints of a patrol route.
ROUTE_LENGTH = (2, 4)

# AIData settings per kind of level (the rest keep AIData's defaults). A
# soldier sees from half a metre over its feet, so a player holding a rooftop
# behind its parapet is seen only from the roof itself: there the soldiers
# that climb the ramp look far and open fire from up to 20 m; past 40 m a
# soldier stops looking.
IN_PLACE_AI = {"sightDistance": 25, "hearingRadius": 30, "minAttackDistance": 10, "maxAttackDistance": 20,
               "switchOffRadarDistance": 40}
MOVING_AI = {}


@dataclass(frozen=True)
class Post:
    """An AI soldier's place: where it starts (x, floor height, z) and the
    waypoints it patrols in order, (x, z) on that floor or (x, z, floor) on
    another, pausing up to `wait` seconds at each (None: AIData's own); with
    no route it stands guard, facing the player's start."""
    at: tuple
    route: tuple = ()
    wait: float = None


@dataclass(frozen=True)
class Group:
    """Soldiers brought in together. The first group of a level starts with
    it; a later one with `starts` does too, and one without waits for the
    waiting group before it (or the first) to be cleared."""
    name: str
    spots: tuple
    starts: bool = False


@dataclass(frozen=True)
class Fight:
    standing: tuple = ()
    groups: tuple = ()
    one_by_one: tuple = ()
    gap_time: float = 0.0
    tanks: tuple = ()      # (x, z, yaw)
    barrels: tuple = ()    # (x, z)
    ai: dict = None        # AIData settings: AI soldiers; None: scripted ones

    @property
    def soldier_total(self):
        return sum(1 for _ in _spots(self))

    @property
    def chain(self):
        """The groups in the order they call each other in."""
        return self.groups[:1] + tuple(g for g in self.groups[1:] if not g.starts)


def _on(x, z, floor=0.0):
    return (x, floor, z)


def _patrol(x, z, *route, wait=None):
    return Post(_on(x, z), route, wait)


DUST = [
    # The gate: one up the west tower, one in the gateway, one behind the bags, one on the west flank.
    Fight(standing=(_on(-8, -12.5, 4.5), _on(1.5, -14.5), _on(5.5, -19.4), _on(-15, -21)),
          barrels=((-2.8, -14.3), (8.5, -17.5))),
    # The rooftop: three waves across the yard, each nearer than the last, walking it as they come;
    # one of each makes for the ramp and onto the roof.
    Fight(groups=(Group("Wave1", (_patrol(-4, -9, (6, -3), (26.5, -1, 4), (26, -5, 4)), _on(-8, -2),
                                  _patrol(-2, 4, (6, 4), (6, 10), (-2, 9))), starts=True),
                  Group("Wave2", (_on(6.5, -0.5), _patrol(3, -12, (8, -13), (8, -6)),
                                  _patrol(0, 8, (10, 2), (26.5, -1, 4), (23, -11, 4)))),
                  Group("Wave3", (_on(9, 3), _patrol(4, -6, (11, 1), (26.5, -1, 4), (23, -3.5, 4))))),
          barrels=((-5, -7), (5, 1), (1, -11)), ai=IN_PLACE_AI),
    # The yard: both nests manned, the crates and the container covered, patrols between them, the tank
    # at the far end.
    Fight(standing=(_on(-6, -4), _patrol(-4.5, -3.5, (0, -3), (0, -8), wait=3), _on(7, -1),
                    _patrol(8.5, -0.5, (11, 1), (13, -5)), _on(-1, 2.8), _patrol(15, -9, (15, -3), (6, -10)),
                    _patrol(11.5, 7.6, (7, 10), (0, 10), (8, 4)), _on(-11, 5.6)),
          tanks=((-5, 8, 170),),
          barrels=((-2.5, 2.5), (13.5, 9.5), (-10.5, 7.5), (11, -2)), ai=MOVING_AI),
    # The houses: a doorway each and the sandbags, then the rest drifting in from the north.
    Fight(standing=(_on(-24, 9.3), _on(-13, 15.3), _patrol(-18, 9.4, (-12, 8), (-7, 9)),
                    _patrol(-21, 25, (-21, 19), (-18, 16)), _on(-8.5, 14.5)),
          one_by_one=(_patrol(-28, 17, (-22, 18), (-18, 14)), _patrol(-17, 26, (-15, 24), (-10, 24)),
                      _on(-5, 19), _patrol(-29, 8, (-24, 6), (-18, 5)), _patrol(-19, 29, (-28, 30), (-22, 21))),
          gap_time=7.0,
          tanks=((-4, 25, 210),),
          barrels=((-28, 18.5), (-7, 14.5), (-6.5, 13.5), (-19, 26)), ai=MOVING_AI),
    # The camp: the front line and both towers at once, then the command post's guard.
    Fight(groups=(Group("Front", (_on(20, 16.2), _patrol(17.5, 16.2, (12, 14), (6, 16)), _on(22.5, 16.2),
                                  _on(15.6, 17), _patrol(11, 21, (5, 21), (8, 26)),
                                  _patrol(26, 13, (30, 13), (30, 6))), starts=True),
                  Group("Post", (_on(20, 18.3), _patrol(13.5, 23, (16, 28), (24, 28)), _on(27, 18.5),
                                 _patrol(22, 11, (15, 11), (18, 6)), _on(30, 15), _patrol(6, 24, (4, 19), (10, 24)))),
                  Group("Towers", (_on(9, 28.5, 4.5), _on(28.5, 28.5, 4.5)), starts=True)),
          tanks=((2.5, 27, 180), (25, 4, -60)),
          barrels=((5.6, 30.4), (7, 29.8), (22.2, 29.6), (23.6, 29.4), (28.5, 22.5), (18, 13)), ai=MOVING_AI),
]

FROST = [
    # The checkpoint: the gap, the drums, the snow bank and the crates, all outside the fence.
    Fight(standing=(_on(2, -15.5), _on(7.5, -19.8), _on(-11, -19.5), _on(14.5, -18.5)),
          barrels=((-2.5, -14.8), (9, -17.5))),
    # The platform: three waves out of the depot, each nearer than the last, walking it as they come;
    # one of each makes for the ramp and onto the deck.
    Fight(groups=(Group("Wave1", (_patrol(-6, -9, (13, -14), (25.5, -11, 3.5), (24, -4, 3.5)), _on(-10, -1),
                                  _patrol(-3, 6, (4, 6), (4, 10), (-3, 10))), starts=True),
                  Group("Wave2", (_on(8, 2), _patrol(2, -12, (13, -14), (25.5, -11, 3.5), (25, -7, 3.5)),
                                  _patrol(-1, 0, (-5, 3), (-6, -4)))),
                  Group("Wave3", (_on(10, -1), _patrol(8.5, -9.5, (4.8, -6), (25.5, -11, 3.5), (24.5, -3, 3.5))))),
          barrels=((-3.5, 7.5), (-4.5, -9), (-1, 1.5)), ai=IN_PLACE_AI),
    # The depot: a guard at every stack of drums and crates, patrols between them, the tank beyond them.
    Fight(standing=(_on(-4.6, -2.9), _patrol(6.5, -0.9, (1, -1), (1, -7), wait=3), _on(4.5, 6),
                    _patrol(-14, 1.5, (-9, 1), (-9, -4)), _on(11, 7.5), _patrol(-11.5, -6.5, (-5, -7), (-12, -11)),
                    _patrol(1, 10.5, (-4, 12), (6, 12), (8, 9)), _on(14, 1)),
          tanks=((-1, 15, 185),),
          barrels=((2.5, 9.5), (-13, -1), (7.5, 0), (-13, -3.5)), ai=MOVING_AI),
    # The huts: a doorway each and the woodpile, then the rest drifting in from the tree line.
    Fight(standing=(_on(-24, 9.3), _on(-13, 16.7), _patrol(-18, 10.2, (-12, 8), (-8, 12)),
                    _patrol(-21.5, 25, (-23, 20.5), (-16, 17)), _on(-8.5, 15)),
          one_by_one=(_patrol(-27, 16.5, (-22, 17), (-18, 14)), _patrol(-19.5, 23.5, (-17, 21), (-10, 24)),
                      _on(-10, 26), _patrol(-6, 19, (-4, 14), (-9, 18)), _patrol(-29, 9, (-24, 6), (-18, 5))),
          gap_time=7.0,
          tanks=((-4, 25, 210),),
          barrels=((-8, 19), (-28.5, 17.5), (-29.5, 7.5), (-7.5, 18)), ai=MOVING_AI),
    # The lodge: the snow wall and both flanks at once, then the lodge's guard.
    Fight(groups=(Group("Front", (_on(20, 16.2), _patrol(17.5, 16.2, (12, 14), (6, 16)), _on(22.5, 16.2),
                                  _on(15.6, 17), _patrol(11, 18, (5, 20), (9, 24)),
                                  _patrol(27, 12.5, (30, 10), (30, 4))), starts=True),
                  Group("Lodge", (_on(20, 18.3), _patrol(14, 22.5, (16, 28), (24, 28)), _on(26.5, 18.5),
                                  _patrol(24, 12.5, (15, 11), (18, 6)), _on(30, 15),
                                  _patrol(6, 24, (4, 19), (10, 24)))),
                  Group("Flanks", (_on(8, 27), _patrol(31, 8, (30, 2), (25, 0))), starts=True)),
          tanks=((2.5, 27, 180), (25, 4, -60)),
          barrels=((6, 26.5), (5.8, 27.8), (7, 29), (25.5, 23.5), (29, 8.5), (17.5, 9.5)), ai=MOVING_AI),
]


def check(levels, fights, mode, boxes, walker):
    """Each level's fight brings in its kill total, no barrel blast reaches the player's
    start, and every AI soldier's post and route lie on the walkable floor (`boxes`: the
    mode's solid boxes, `walker`: the navigation agent)."""
    if len(levels) != len(fights):
        raise ValueError(f"mode {mode}: {len(levels)} levels, {len(fights)} fights")
    for i, (level, fight) in enumerate(zip(levels, fights)):
        where = f"mode {mode} level {i} ({level.name})"
        if fight.soldier_total != level.kills:
            raise ValueError(f"{where}: {fight.soldier_total} soldiers for {level.kills} kills")
        if fight.groups and not fight.groups[0].starts:
            raise ValueError(f"{where}: nothing brings in the first group, {fight.groups[0].name}")
        x, y, z = level.start
        for bx, bz in fight.barrels:
            if math.hypot(bx - x, bz - z) <= BLAST_RADIUS:
                raise ValueError(f"{where}: the barrel at ({bx}, {bz}) is within a blast of the player's start")
        for chain in _chains(fight.barrels):
            killed = [s for s in _spots(fight) if sum(_in_blast(b, s) for b in chain) >= BLASTS_TO_KILL]
            if len(killed) > CHAIN_KILLS:
                raise ValueError(f"{where}: the barrels at {chain} go off together and kill {len(killed)} soldiers")
        if level.in_place:
            for sx, sy, sz in _spots(fight):
                d = math.dist((sx, sy, sz), (x, y, z))
                if not IN_PLACE_RANGE[0] <= d <= IN_PLACE_RANGE[1]:
                    raise ValueError(f"{where}: the soldier at ({sx}, {sz}) is {d:.1f} m from the fixed spot")
        for name, post in named_posts(fight):
            if post.route and fight.ai is None:
                raise ValueError(f"{where}: {name} has a route, but the level's soldiers are scripted")
            if post.route and not ROUTE_LENGTH[0] <= len(post.route) <= ROUTE_LENGTH[1]:
                raise ValueError(f"{where}: {name} patrols {len(post.route)} waypoints, not "
                                 f"{ROUTE_LENGTH[0]}-{ROUTE_LENGTH[1]}")
            if fight.ai is not None:
                routes.check_route(where, name, post.at, waypoints(post), boxes, walker)
            if level.in_place:
                for wx, wy, wz in waypoints(post):
                    d = math.dist((wx, wy, wz), (x, y, z))
                    if not IN_PLACE_ROUTE_RANGE[0] <= d <= IN_PLACE_ROUTE_RANGE[1]:
                        raise ValueError(f"{where}: {name}'s waypoint ({wx}, {wz}) is {d:.1f} m from the fixed spot")


def _in_blast(barrel, spot):
    """A standing soldier's body, a metre over its feet, within a barrel's blast."""
    return math.dist((barrel[0], 0.66, barrel[1]), (spot[0], spot[1] + 1.0, spot[2])) <= BLAST_RADIUS


def _chains(barrels):
    """The barrels that set each other off, as groups."""
    left, chains = list(barrels), []
    while left:
        chain = [left.pop()]
        for b in chain:
            near = [o for o in left if math.dist(b, o) <= BLAST_RADIUS]
            left = [o for o in left if o not in near]
            chain += near
        chains.append(tuple(chain))
    return chains


def waypoints(post):
    """A post's route as (x, floor height, z) points."""
    return [(w[0], w[2] if len(w) > 2 else post.at[1], w[1]) for w in post.route]


def _post(spot):
    return spot if isinstance(spot, Post) else Post(spot)


def _posts(fight):
    """Every soldier's post, in the order the soldiers are named."""
    for spot in fight.standing:
        yield _post(spot)
    for group in fight.groups:
        yield from (_post(spot) for spot in group.spots)
    yield from (_post(spot) for spot in fight.one_by_one)


def _spots(fight):
    """Where each soldier starts."""
    return (post.at for post in _posts(fight))


def named_posts(fight):
    """(name in the level, post) of every soldier."""
    return ((f"Soldier{i + 1}", post) for i, post in enumerate(_posts(fight)))


def _facing(spot, target):
    """The yaw that turns +Z from `spot` toward `target` (both x, y, z)."""
    return math.degrees(math.atan2(target[0] - spot[0], target[2] - spot[2]))


def _soldier(name, post, face, active, ai, on_death=None):
    """A scripted soldier (`ai` None) turned toward `face`, or an AI soldier with
    its root unturned, its model looking toward `face` and its waypoints under the root."""
    spot = post.at
    yaw = _facing(spot, face)
    entry = {"template": SOLDIER if ai is None else AI_SOLDIER, "name": name, "position": list(spot)}
    overrides = []
    if ai is None:
        entry["rotation"] = [0, yaw, 0]
    else:
        settings = dict(ai)
        if post.route and post.wait is not None:
            settings["maxPatrolWaitTime"] = post.wait
        elif not post.route:
            settings["enemyBehavior"] = "Standing"
        overrides.append({"component": AI_DATA, "set": settings})
        overrides.append({"object": "Model", "set": {"rotation": [0, yaw, 0]}})
    if not active:
        entry["active"] = False
    if on_death:
        overrides.append({"component": "EnemyScripts", "set": {"OnDeath": on_death}})
    if overrides:
        entry["overrides"] = overrides
    if ai is not None and post.route:
        height = routes.PROPOSAL_HEIGHT
        entry["children"] = [{"name": f"Waypoint{i + 1}",
                              "position": [wx - spot[0], wy - spot[1] + height, wz - spot[2]],
                              "components": [{"type": WAYPOINT}]} for i, (wx, wy, wz) in enumerate(waypoints(post))]
    return entry


def _tank(i, x, z, yaw):
    entry = {"template": TANK, "name": f"Tank{i}", "position": [x, 0, z]}
    if yaw:
        entry["rotation"] = [0, yaw, 0]
    return entry


def level_content(path, fight, face, templates):
    """The level object's children for its fight, and the bindings its start
    adds to the level's GameState. `path`: the level object's scene path;
    `face`: the point the soldiers face (x, y, z); `templates`: the template
    names that exist (soldiers are placed once theirs does)."""
    children, start = [], []
    ai = fight.ai if AI_SOLDIER in templates else None
    if SOLDIER in templates:
        count = 0

        def name():
            nonlocal count
            count += 1
            return f"Soldier{count}"

        def place(name, spot, active, on_death=None):
            return _soldier(name, _post(spot), face, active, ai, on_death)

        for spot in fight.standing:
            children.append(place(name(), spot, True))
        for group in fight.groups:
            group_path = f"{path}/{group.name}"
            members = []
            for spot in group.spots:
                soldier = name()
                members.append(f"{path}/{soldier}")
                removal = [{"target": group_path, "component": "SpawnEnemy", "op": "RemoveEnemiesFromList",
                            "arg": f"{path}/{soldier}"}]
                children.append(place(soldier, spot, False, removal))
            spawner = {"type": "SpawnEnemy", "IsStart": group.starts, "Enemies": members}
            chain = fight.chain
            if group in chain[:-1]:
                following = chain[chain.index(group) + 1]
                spawner["OnNull"] = [{"target": f"{path}/{following.name}", "component": "SpawnEnemy",
                                      "op": "EnableEnemies"}]
            children.append({"name": group.name, "components": [spawner]})
        if fight.one_by_one:
            members = []
            for spot in fight.one_by_one:
                soldier = name()
                members.append(f"{path}/{soldier}")
                children.append(place(soldier, spot, False))
            children.append({"name": "Reinforcements", "components": [
                {"type": "SpawnEnemyOneByOne", "GapTime": fight.gap_time, "Enemies": members}]})
            start.append({"target": f"{path}/Reinforcements", "component": "SpawnEnemyOneByOne",
                          "op": "EnemySpawn"})
    children += [_tank(i + 1, *tank) for i, tank in enumerate(fight.tanks)]
    children += [{"template": BARREL, "name": f"Barrel{i + 1}", "position": [x, 0, z]}
                 for i, (x, z) in enumerate(fight.barrels)]
    return children, start

