"""The ten levels: per mode, in level order, what the briefing says, how many
scripted soldiers must die, whether the player fights standing in place, and
where the player stands (x, floor height, z in the mode's environment) and
faces (yaw, degrees: 0 looks north, +Z). A player fighting in place stands
at the parapet or rail, so that the ground below it is in sight over it."""

from dataclasses import dataclass

# The typing text shows one character every 0.07 s: 150-350 characters is
# 10-25 s of briefing.
BRIEFING_LENGTH = (150, 350)


@dataclass(frozen=True)
class Level:
    name: str
    kills: int
    in_place: bool
    start: tuple
    yaw: float
    briefing: str


DUST = [
    Level("Level1_Gate", 4, False, (0, 0, -28), 0,
          "Four hostiles hold the compound gate. Move up the entry lane, keep the crates and sandbags between "
          "you and them, and clear the gate. Watch the two towers on either side of it."),
    Level("Level2_Rooftop", 8, True, (19.4, 4, -7), -90,
          "Hold the barracks rooftop. Enemy squads will cross the yard in waves; stay behind the parapet and "
          "drop each wave before the next one moves in. Do not let them reach the ramp."),
    Level("Level3_Yard", 8, False, (0, 0, -12.5), 0,
          "The main yard is guarded by a tank and eight soldiers. Push in from the gate, move between the "
          "sandbag nests and the container, and take the yard. Stay out of the tank's line of fire."),
    Level("Level4_Houses", 10, False, (-16, 0, 3), -20,
          "Sweep the houses on the west side of the compound. Ten hostiles are holed up there and more will "
          "keep arriving one at a time. Clear every doorway before you step through it."),
    Level("Level5_Camp", 14, False, (2, 0, 12), 45,
          "This is the commander's camp. Fourteen soldiers, two tanks and both watchtowers stand between you "
          "and the command post. Use every grenade you carry and finish this."),
]

FROST = [
    Level("Level1_Checkpoint", 4, False, (0, 0, -28), 0,
          "The road into the forest base runs through a guarded checkpoint. Four sentries hold the boom gate. "
          "Advance up the frozen road, keep the pines and fuel drums between you and them, and open the way."),
    Level("Level2_Platform", 8, True, (19.1, 3.5, -6), -90,
          "Take position on the log watch platform. Enemy patrols will come out of the trees in waves; hold "
          "the platform and stop every wave before the next one breaks cover."),
    Level("Level3_Depot", 8, False, (0, 0, -12.5), 0,
          "The fuel depot is covered by a tank and eight guards. Work your way between the drum stacks and the "
          "storage tank and secure the depot. Mind the drums: they burn."),
    Level("Level4_Huts", 10, False, (-16, 0, 3), -20,
          "Clear the timber huts on the west side of the base. Ten enemies are billeted there and more will "
          "drift in one by one from the tree line. Check every hut before you move on."),
    Level("Level5_Lodge", 14, False, (2, 0, 12), 45,
          "The commander waits in the lodge at the north end of the base. Fourteen soldiers and two tanks "
          "guard it. Break through past the fuel drums, storm the lodge and end this."),
]


def check(levels, mode):
    for i, level in enumerate(levels):
        n = len(level.briefing)
        if not BRIEFING_LENGTH[0] <= n <= BRIEFING_LENGTH[1]:
            raise ValueError(f"mode {mode} level {i} ({level.name}): the briefing has {n} characters, "
                             f"not {BRIEFING_LENGTH[0]}-{BRIEFING_LENGTH[1]}")
