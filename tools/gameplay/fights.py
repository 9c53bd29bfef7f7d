"""The fight of each level: where its soldiers, tanks and barrels stand, in
the mode environment's own axes (x, z, and the floor height for a soldier
on a raised floor), and how the soldiers come in.

A soldier comes in one of three ways: standing from the level's start, as one
of a group (a SpawnEnemy; the first group of a chain starts with the level,
each later one when the one before it has been cleared, and some groups start
alongside the first), or one by one (a SpawnEnemyOneByOne started by the
level's start, GapTime apart). Every soldier faces the player's start and is
a kill that counts; tanks and barrels are not."""

import math
from dataclasses import dataclass

SOLDIER = "enemies/Soldier"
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

    @property
    def soldier_total(self):
        return sum(1 for _ in _spots(self))

    @property
    def chain(self):
        """The groups in the order they call each other in."""
        return self.groups[:1] + tuple(g for g in self.groups[1:] if not g.starts)


def _on(x, z, floor=0.0):
    return (x, floor, z)


DUST = [
    # The gate: one up the west tower, one in the gateway, one behind the bags, one on the west flank.
    Fight(standing=(_on(-8, -12.5, 4.5), _on(1.5, -14.5), _on(5.5, -19.4), _on(-15, -21)),
          barrels=((-2.8, -14.3), (8.5, -17.5))),
    # The rooftop: three waves across the yard, each nearer than the last.
    Fight(groups=(Group("Wave1", (_on(-4, -9), _on(-8, -2), _on(-2, 4)), starts=True),
                  Group("Wave2", (_on(6.5, -0.5), _on(3, -12), _on(0, 8))),
                  Group("Wave3", (_on(9, 3), _on(4, -6)))),
          barrels=((-5, -7), (5, 1), (1, -11))),
    # The yard: both nests manned, the crates and the container covered, the tank at the far end.
    Fight(standing=(_on(-6, -4), _on(-4.5, -4), _on(7, -1), _on(8.5, -1), _on(-1, 2.8), _on(15, -9),
                    _on(11.5, 7.6), _on(-11, 5.6)),
          tanks=((-5, 8, 170),),
          barrels=((-2.5, 2.5), (13.5, 9.5), (-10.5, 7.5), (11, -2))),
    # The houses: a doorway each and the sandbags, then the rest drifting in from the north.
    Fight(standing=(_on(-24, 9.3), _on(-13, 15.3), _on(-18, 9.4), _on(-21, 25), _on(-8.5, 14.5)),
          one_by_one=(_on(-28, 17), _on(-17, 26), _on(-5, 19), _on(-29, 8), _on(-19, 29)), gap_time=7.0,
          tanks=((-4, 25, 210),),
          barrels=((-28, 18.5), (-7, 14.5), (-6.5, 13.5), (-19, 26))),
    # The camp: the front line and both towers at once, then the command post's guard.
    Fight(groups=(Group("Front", (_on(20, 16.2), _on(17.5, 16.2), _on(22.5, 16.2), _on(15.6, 17),
                                  _on(11, 21), _on(26, 13)), starts=True),
                  Group("Post", (_on(20, 18.3), _on(13.5, 23), _on(27, 18.5), _on(22, 11), _on(30, 15),
                                 _on(6, 24))),
                  Group("Towers", (_on(9, 28.5, 4.5), _on(28.5, 28.5, 4.5)), starts=True)),
          tanks=((2.5, 27, 180), (25, 4, -60)),
          barrels=((5.6, 30.4), (7, 29.8), (22.2, 29.6), (23.6, 29.4), (28.5, 22.5), (18, 13))),
]

FROST = [
    # The checkpoint: the gap, the drums, the snow bank and the crates, all outside the fence.
    Fight(standing=(_on(2, -15.5), _on(7.5, -19.8), _on(-11, -19.5), _on(14.5, -18.5)),
          barrels=((-2.5, -14.8), (9, -17.5))),
    # The platform: three waves out of the depot, each nearer than the last.
    Fight(groups=(Group("Wave1", (_on(-6, -9), _on(-10, -1), _on(-3, 6)), starts=True),
                  Group("Wave2", (_on(8, 2), _on(2, -12), _on(-1, 0))),
                  Group("Wave3", (_on(10, -1), _on(8.5, -9.5)))),
          barrels=((-3.5, 7.5), (-4.5, -9), (-1, 1.5))),
    # The depot: a guard at every stack of drums and crates, the tank beyond them.
    Fight(standing=(_on(-4.6, -2.9), _on(6.5, -0.9), _on(4.5, 6), _on(-14, 1.5), _on(11, 7.5), _on(-11.5, -6.5),
                    _on(1, 10.5), _on(14, 1)),
          tanks=((-1, 15, 185),),
          barrels=((2.5, 9.5), (-13, -1), (7.5, 0), (-13, -3.5))),
    # The huts: a doorway each and the woodpile, then the rest drifting in from the tree line.
    Fight(standing=(_on(-24, 9.3), _on(-13, 16.7), _on(-18, 10.2), _on(-21.5, 25), _on(-8.5, 15)),
          one_by_one=(_on(-28, 16), _on(-19.5, 23.5), _on(-10, 26), _on(-6, 19), _on(-29, 9)), gap_time=7.0,
          tanks=((-4, 25, 210),),
          barrels=((-8, 19), (-28.5, 17.5), (-29.5, 7.5), (-7.5, 18))),
    # The lodge: the snow wall and both flanks at once, then the lodge's guard.
    Fight(groups=(Group("Front", (_on(20, 16.2), _on(17.5, 16.2), _on(22.5, 16.2), _on(15.6, 17),
                                  _on(11, 18), _on(27, 12.5)), starts=True),
                  Group("Lodge", (_on(20, 18.3), _on(14, 22.5), _on(26.5, 18.5), _on(24, 12.5), _on(30, 15),
                                  _on(6, 24))),
                  Group("Flanks", (_on(8, 27), _on(31, 8)), starts=True)),
          tanks=((2.5, 27, 180), (25, 4, -60)),
          barrels=((6, 26.5), (5.8, 27.8), (7, 29), (25.5, 23.5), (29, 8.5), (17.5, 9.5))),
]


def check(levels, fights, mode):
    """Each level's fight brings in its kill total, and no barrel blast reaches the player's start."""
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


def _spots(fight):
    yield from fight.standing
    for group in fight.groups:
        yield from group.spots
    yield from fight.one_by_one


def _facing(spot, target):
    """The yaw that turns +Z from `spot` toward `target` (both x, y, z)."""
    return math.degrees(math.atan2(target[0] - spot[0], target[2] - spot[2]))


def _soldier(name, spot, face, active, on_death=None):
    entry = {"template": SOLDIER, "name": name, "position": list(spot), "rotation": [0, _facing(spot, face), 0]}
    if not active:
        entry["active"] = False
    if on_death:
        entry["overrides"] = [{"component": "EnemyScripts", "set": {"OnDeath": on_death}}]
    return entry


def _tank(i, x, z, yaw):
    entry = {"template": TANK, "name": f"Tank{i}", "position": [x, 0, z]}
    if yaw:
        entry["rotation"] = [0, yaw, 0]
    return entry


def level_content(path, fight, face, with_soldiers):
    """The level object's children for its fight, and the bindings its start
    adds to the level's GameState. `path`: the level object's scene path;
    `face`: the point the soldiers face (x, y, z)."""
    children, start = [], []
    if with_soldiers:
        count = 0

        def name():
            nonlocal count
            count += 1
            return f"Soldier{count}"

        for spot in fight.standing:
            children.append(_soldier(name(), spot, face, True))
        for group in fight.groups:
            group_path = f"{path}/{group.name}"
            members = []
            for spot in group.spots:
                soldier = name()
                members.append(f"{path}/{soldier}")
                removal = [{"target": group_path, "component": "SpawnEnemy", "op": "RemoveEnemiesFromList",
                            "arg": f"{path}/{soldier}"}]
                children.append(_soldier(soldier, spot, face, False, removal))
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
                children.append(_soldier(soldier, spot, face, False))
            children.append({"name": "Reinforcements", "components": [
                {"type": "SpawnEnemyOneByOne", "GapTime": fight.gap_time, "Enemies": members}]})
            start.append({"target": f"{path}/Reinforcements", "component": "SpawnEnemyOneByOne",
                          "op": "EnemySpawn"})
    children += [_tank(i + 1, *tank) for i, tank in enumerate(fight.tanks)]
    children += [{"template": BARREL, "name": f"Barrel{i + 1}", "position": [x, 0, z]}
                 for i, (x, z) in enumerate(fight.barrels)]
    return children, start

