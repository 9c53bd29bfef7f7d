#!/usr/bin/env python3
"""Writes the weapon, effect and projectile templates (content/templates/...):
  python3 tools/weapons/gen_weapons.py [--content DIR]"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # runs from the checkout without leaving bytecode in it
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fmt import write
from arsenal import BRASS, C, GLOVE, GUNS, METAL, OLIVE, SKINS, SLEEVE, STEEL, WEAPON_LAYER, part, r3

parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content'),
                    help="the content folder to write into (default: the checkout's)")
ROOT = os.path.join(parser.parse_args().content, 'templates')
PROJECTILE_LAYER = 2  # ignored by the aim rays

def empty(name, pos=(0, 0, 0), rot=None, components=None, children=None, layer=WEAPON_LAYER):
    o = {"name": name, "layer": layer}
    if any(pos): o["position"] = r3(pos)
    if rot: o["rotation"] = rot
    if components: o["components"] = components
    if children: o["children"] = children
    return o

def along_z(name, material, z_from, z_to, diameter, y, x=0.0):
    """A cylinder lying along the barrel axis."""
    return part(name, "Cylinder", material, (x, y, (z_from + z_to) / 2), (diameter, (z_to - z_from) / 2, diameter),
                [90, 0, 0])

def right_hand(grip_pos, grip_tilt):
    x, y, z = grip_pos
    return [part("RightHand", "Cube", GLOVE, (x + 0.004, y - 0.002, z - 0.004), (0.046, 0.056, 0.058), [grip_tilt, 0, 0]),
            part("RightSleeve", "Cube", SLEEVE, (x + 0.035, y - 0.045, z - 0.14), (0.062, 0.062, 0.22), [-18, -12, 0])]

def grip(pos, tilt=15):
    return part("Grip", "Cube", METAL, pos, (0.028, 0.066, 0.034), [tilt, 0, 0])

def muzzle_burst():
    """A star of flame just ahead of the bore, lit for a moment on each shot
    (ShotFeedback): large enough to read past the fire button's thumb."""
    glow = "Muzzle Flash"
    return empty("Burst", (0, 0, 0.03), children=[
        part("Core", "Sphere", glow, (0, 0, 0.012), (0.03, 0.03, 0.04)),
        part("Blade", C, glow, (0, 0, 0.015), (0.08, 0.012, 0.004)),
        part("CrossBlade", C, glow, (0, 0, 0.015), (0.012, 0.08, 0.004)),
        part("Jet", "Sphere", glow, (0, 0, 0.05), (0.02, 0.02, 0.1)),
    ])

def muzzle(z, y):
    return empty("Muzzle", (0, y, z),
                 components=[{"type": "AudioSource", "volume": 0.9}],
                 children=[{"template": "effects/MuzzleFlash", "layer": WEAPON_LAYER},
                           {"template": "effects/MuzzleSparks", "layer": WEAPON_LAYER},
                           muzzle_burst()])

def ejector(y, z):
    # Faces right: casings leave the port sideways.
    return empty("Ejector", (0.026, y, z), rot=[0, 90, 0])

def round_in_magazine(y=0.0):
    return part("Round", "Cube", BRASS, (0, y, 0), (0.009, 0.006, 0.03))

SOUNDS_COMMON = {"takeOutSound": "take_out", "holsterSound": "holster", "reloadSoundOutOfAmmo": "reload",
                 "reloadSoundAmmoLeft": "reload", "aimSound": "aim", "KnifeAttack1": "knife_swish",
                 "KnifeAttack2": "knife_swish"}

def weapon(file, name, body, magazine, left_hand, gun_fields, animator_speed=1.0,
           position=(0.1, -0.115, 0.42), grenade_point=(-0.04, 0.07, 0.5), bomb=False):
    script = {
        "type": "AutomaticGunScriptVarnok",
        # The player's arms carry the cameras; its template sets these three.
        "gunCamera": None, "GunCameraZoom": None, "ZoomCamera": None,
        "weaponName": name,
        "weaponSway": True,
        "mainAudioSource": "",
        "KnifeAudioSound": "Knife",
        "Spawnpoints": {"casingSpawnPoint": None if bomb else "Gun/Body/Ejector",
                        "bulletSpawnPoint": "Gun/Body/Muzzle", "grenadeSpawnPoint": "GrenadePoint"},
        "GernadeObj": "weapons/Grenade",
        "grenadeSpawnDelay": 0.55,
        "EnemyTags": ["Enemy", "Head"],
    }
    script.update(gun_fields)
    if not bomb:
        script.update({"shootAudioSource": "Gun/Body/Muzzle",
                       "muzzleParticles": "Gun/Body/Muzzle/MuzzleFlash",
                       "sparkParticles": "Gun/Body/Muzzle/MuzzleSparks",
                       "muzzleflashLight": "Gun/Body/Muzzle/MuzzleFlash",
                       "bulletInMagRenderer": "Gun/Magazine/Round"})
    sounds = dict(SOUNDS_COMMON)
    sounds["shootSound"] = script.pop("shot", None)
    script["SoundClips"] = {k: sounds[k] for k in ["shootSound", "takeOutSound", "holsterSound",
                                                    "reloadSoundOutOfAmmo", "reloadSoundAmmoLeft", "aimSound",
                                                    "KnifeAttack1", "KnifeAttack2"]}
    template = {
        "name": name,
        "layer": WEAPON_LAYER,
        # Shown by the player's controller when carried.
        "active": False,
        "position": r3(position),
        "components": [
            {"type": "Animator", "controller": "weapon", "speed": animator_speed},
            {"type": "AudioSource", "volume": 0.8},
            {"type": "GunsPosition", "WeaponTransform": "Gun/Body", "IdleTransform": "Gun/Poses/Idle",
             "RunTransform": "Gun/Poses/Run", "WalkTRansform": "Gun/Poses/Walk", "AimTransform": "Gun/Poses/Aim"},
            script,
        ] + ([] if bomb else [{"type": "ShotFeedback", "Burst": "Gun/Body/Muzzle/Burst"}]),
        "children": [
            empty("Gun", children=[empty("Body", children=body),
                                   empty("Magazine", children=magazine),
                                   {"template": "weapons/parts/Poses"}]),
            {"template": "weapons/parts/LeftHand", "position": r3(left_hand)},
            {"template": "weapons/parts/Knife"},
            empty("GrenadePoint", grenade_point, rot=[-12, 0, 0]),
        ],
    }
    write(os.path.join(ROOT, 'weapons', file + '.json'), template)

def gun(file, name, skin_parts, metal_parts, magazine, left_hand, grip_pos, muzzle_z, bore_y, fields,
        speed, grip_tilt=15):
    skin = name + " " + SKINS[0][0]
    body = [part(n, mesh, skin, p, s, rot) for (n, mesh, p, s, rot) in skin_parts]
    body += [part(n, mesh, METAL, p, s, rot) for (n, mesh, p, s, rot) in metal_parts]
    body += [grip(grip_pos, grip_tilt), part("TriggerGuard", "Cube", METAL, (0, -0.01, grip_pos[2] + 0.035),
                                             (0.01, 0.008, 0.045))]
    body += right_hand(grip_pos, grip_tilt)
    body += [muzzle(muzzle_z, bore_y), ejector(bore_y + 0.006, -0.03)]
    weapon(file, name, body, magazine + [round_in_magazine()], left_hand, fields, speed)

for entry in GUNS:
    gun(**{k: v for k, v in entry.items() if k not in ("price", "scope", "fire", "range")})

# The bomb kind: the grenade held in the right hand; it never fires.
grenade_in_hand = [
    part("Shell", "Sphere", OLIVE, (0, 0, 0), (0.065, 0.08, 0.065)),
    part("Fuse", "Cylinder", METAL, (0, 0.047, 0), (0.018, 0.01, 0.018)),
    part("Spoon", C, METAL, (0.016, 0.024, 0), (0.008, 0.05, 0.018), [0, 0, -20]),
    part("Ring", "Cylinder", METAL, (-0.02, 0.05, 0), (0.022, 0.002, 0.022), [0, 0, 90]),
    part("RightHand", C, GLOVE, (0.02, -0.024, -0.012), (0.05, 0.056, 0.06)),
    part("RightSleeve", C, SLEEVE, (0.05, -0.065, -0.15), (0.062, 0.062, 0.22), [-15, -12, 0]),
    empty("Muzzle", (0, 0, 0.05)),
]
weapon("GrenadeWeapon", "Grenade", grenade_in_hand, [], left_hand=(-0.09, -0.02, 0.0),
       gun_fields={"fireRate": 0, "ammo": 1, "autoReloadDelay": 1.0, "IsBomb": True, "IsBigCasing": False,
                   "weaponSway": True},
       animator_speed=1.0, position=(0.1, -0.1, 0.26), grenade_point=(-0.02, 0.08, 0.5), bomb=True)

# The thrown grenade.
write(os.path.join(ROOT, 'weapons', 'Grenade.json'), {
    "name": "Grenade",
    "layer": PROJECTILE_LAYER,
    "components": [
        {"type": "SphereCollider", "radius": 0.045},
        {"type": "Rigidbody", "mass": 2, "drag": 0.05, "angularDrag": 0.5, "collisionDetectionMode": "Continuous"},
        {"type": "AudioSource", "clip": "metal_hit", "volume": 0.35, "spatialBlend": 1, "minDistance": 1,
         "maxDistance": 60},
        {"type": "GrenadeScript", "grenadeTimer": 5, "explosionPrefab": "effects/Explosion", "radius": 25,
         "power": 350, "minimumForce": 1500, "maximumForce": 2500, "impactSound": "", "BloodFx": "effects/BloodFx"},
    ],
    "children": [
        part("Shell", "Sphere", OLIVE, (0, 0, 0), (0.065, 0.08, 0.065), layer=PROJECTILE_LAYER),
        part("Fuse", "Cylinder", METAL, (0, 0.047, 0), (0.018, 0.01, 0.018), layer=PROJECTILE_LAYER),
        part("Spoon", C, METAL, (0.016, 0.024, 0), (0.008, 0.05, 0.018), [0, 0, -20], layer=PROJECTILE_LAYER),
    ],
})

# Shared parts of every weapon rig.
write(os.path.join(ROOT, 'weapons', 'parts', 'Poses.json'), empty("Poses", children=[
    empty("Idle"),
    empty("Walk", (0, -0.003, -0.004)),
    # Pulled back and canted about the magazine well.
    empty("Run", (0, 0, -0.012), rot=[0, 0, 6]),
    empty("Aim", (0, 0.004, 0.01)),
]))
write(os.path.join(ROOT, 'weapons', 'parts', 'LeftHand.json'), empty("LeftHand", children=[
    part("Glove", C, GLOVE, (0, -0.004, 0), (0.05, 0.038, 0.07)),
    part("Sleeve", C, SLEEVE, (-0.07, -0.05, -0.1), (0.06, 0.06, 0.25), [-10, 30, 0]),
]))
write(os.path.join(ROOT, 'weapons', 'parts', 'Knife.json'), empty(
    "Knife", (0.06, -0.3, 0.2), components=[{"type": "AudioSource", "volume": 0.8}], children=[
        part("Blade", C, STEEL, (0, 0, 0.085), (0.005, 0.024, 0.12)),
        part("Guard", C, METAL, (0, 0, 0.022), (0.012, 0.04, 0.008)),
        part("Handle", C, METAL, (0, -0.002, -0.025), (0.016, 0.022, 0.085)),
        part("Hand", C, GLOVE, (0, -0.004, -0.025), (0.04, 0.04, 0.06)),
    ]))

# Muzzle effects, placed on a muzzle looking down the bore.
write(os.path.join(ROOT, 'effects', 'MuzzleFlash.json'), {
    "name": "MuzzleFlash",
    "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.05, "rateOverTime": 0,
         "startLifetime": 0.06, "startSpeed": 0.6, "startSize": 0.3, "startColor": "#FFD27A",
         "endColor": "#FF5A1400", "maxParticles": 12, "shape": "Cone", "coneAngle": 12},
        {"type": "Light", "lightType": "Point", "color": "#FFC978", "intensity": 3, "range": 7},
    ],
})
write(os.path.join(ROOT, 'effects', 'MuzzleSparks.json'), {
    "name": "MuzzleSparks",
    "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.1, "rateOverTime": 0,
         "startLifetime": 0.18, "startSpeed": 4, "startSize": 0.012, "startColor": "#FFD27A",
         "endColor": "#FF6A1A00", "gravityModifier": 0.6, "maxParticles": 60, "shape": "Cone", "coneAngle": 25},
    ],
})

# Pooled projectiles.
def casing(tag, size, mass, shell, x_force, y_force, z_force, rotation):
    """Thrown out of the ejector with a force drawn from each (minimum, maximum) range."""
    return {
        "name": tag, "tag": tag, "layer": PROJECTILE_LAYER, "active": False,
        "components": [
            {"type": "BoxCollider", "size": r3(size)},
            {"type": "Rigidbody", "mass": mass, "angularDrag": 0.2},
            {"type": "AudioSource", "spatialBlend": 1, "volume": 0.5, "minDistance": 0.5, "maxDistance": 25},
            {"type": "CasingScript",
             "minimumXForce": x_force[0], "maximumXForce": x_force[1],
             "minimumYForce": y_force[0], "maximumYForce": y_force[1],
             "minimumZForce": z_force[0], "maximumZForce": z_force[1],
             "minimumRotation": rotation[0], "maximumRotation": rotation[1],
             "despawnTime": 2, "casingSounds": ["casing_clink"], "audioSource": "", "speed": 2500},
        ],
        "children": [part("Shell", "Cylinder", BRASS, (0, 0, 0), shell, [90, 0, 0], layer=PROJECTILE_LAYER)],
    }
write(os.path.join(ROOT, 'pool', 'Bullet.json'), {
    "name": "Bullet", "tag": "Bullet", "layer": PROJECTILE_LAYER,
    "components": [
        {"type": "Rigidbody", "mass": 0.02, "useGravity": False, "collisionDetectionMode": "Continuous"},
        {"type": "SphereCollider", "radius": 0.03},
        # Before BulletScript, which may retire the bullet in the same contact.
        {"type": "BulletFeedback"},
        {"type": "BulletScript", "destroyAfter": 2, "destroyOnImpact": True, "minDestroyTime": 0.5,
         "maxDestroyTime": 1.5, "metalImpactPrefabs": ["effects/MetalImpactSparks", "effects/MetalImpactFlakes"]},
    ],
    "children": [part("Tracer", "Capsule", "Muzzle Flash", (0, 0, 0), (0.02, 0.12, 0.02), [90, 0, 0],
                      layer=PROJECTILE_LAYER)],
})
write(os.path.join(ROOT, 'pool', 'SmallCasing.json'),
      casing("SmallCasing", (0.012, 0.012, 0.024), 0.008, (0.01, 0.012, 0.01),
             x_force=(0.6, 1.2), y_force=(0, 0.08), z_force=(-0.2, 0.2), rotation=(0.0005, 0.0015)))
write(os.path.join(ROOT, 'pool', 'BigCasing.json'),
      casing("BigCasing", (0.016, 0.016, 0.04), 0.015, (0.014, 0.02, 0.014),
             x_force=(1.125, 2.25), y_force=(0, 0.15), z_force=(-0.375, 0.375), rotation=(0.0009, 0.0028)))
print("written")
