"""The guns of the game, one entry each in gun order: the model's parts, the
gun screen's row (cash price, scope / fire / range bars) and how the weapon
fires. The weapon templates and the gun screen are both written from here,
so the parts that take a skin and the skins themselves stay the same in both."""

WEAPON_LAYER = 8      # drawn by the weapon camera only

METAL, GLOVE, SLEEVE, BRASS, STEEL, OLIVE = ("Gun Metal", "Player Glove", "Player Grey-Blue",
                                            "Casing Brass", "Metal", "Grenade Olive")

# Skin s of every gun: (name, gold price). Gun g's skin s is the material
# "<gun name> <skin name>"; skin 0 is owned from the start.
SKINS = [("Standard", 0), ("Desert Tiger", 150), ("Arctic Night", 400)]


def skin_materials(gun):
    return [gun["name"] + " " + skin for skin, _ in SKINS]


def r3(v): return [round(x, 4) for x in v]


def part(name, mesh, material, pos, scale, rot=None, layer=WEAPON_LAYER):
    o = {"name": name, "layer": layer, "position": r3(pos)}
    if rot: o["rotation"] = rot
    o["scale"] = r3(scale)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": [material]}]
    return o


C = "Cube"
# Every model: the magazine well at the origin, the bore along +Z.
GUNS = [
    dict(file="KestrelCarbine", name="Kestrel Carbine", price=0, scope=40, fire=60, range=50,
         skin_parts=[("Receiver", C, (0, 0.028, -0.05), (0.042, 0.052, 0.2), None),
                     ("Handguard", C, (0, 0.026, 0.12), (0.046, 0.044, 0.14), None),
                     ("Stock", C, (0, 0.018, -0.21), (0.034, 0.046, 0.13), None)],
         metal_parts=[("Rail", C, (0, 0.059, -0.05), (0.026, 0.01, 0.19), None),
                      ("RearSight", C, (0, 0.071, -0.12), (0.018, 0.016, 0.022), None),
                      ("FrontSight", C, (0, 0.062, 0.175), (0.008, 0.028, 0.008), None),
                      ("Barrel", "Cylinder", (0, 0.028, 0.25), (0.014, 0.06, 0.014), [90, 0, 0]),
                      ("FlashHider", "Cylinder", (0, 0.028, 0.32), (0.022, 0.012, 0.022), [90, 0, 0]),
                      ("ButtPlate", C, (0, 0.008, -0.282), (0.038, 0.07, 0.016), None),
                      ("Port", C, (0.022, 0.034, -0.03), (0.004, 0.014, 0.04), None)],
         magazine=[part("Shell", C, METAL, (0, -0.05, 0.004), (0.03, 0.1, 0.052), [-10, 0, 0])],
         left_hand=(-0.004, 0.004, 0.12), grip_pos=(0, -0.034, -0.112), muzzle_z=0.335, bore_y=0.028,
         fields={"fireRate": 10, "ammo": 30, "autoReloadDelay": 0.5, "IsBigCasing": False, "shot": "shot_kestrel"},
         speed=1.0),
    dict(file="HornetSMG", name="Hornet SMG", price=1500, scope=20, fire=90, range=30,
         skin_parts=[("Receiver", C, (0, 0.026, -0.04), (0.04, 0.05, 0.17), None),
                     ("Shroud", C, (0, 0.028, 0.08), (0.036, 0.036, 0.08), None)],
         metal_parts=[("RearSight", C, (0, 0.058, -0.1), (0.016, 0.012, 0.016), None),
                      ("FrontSight", C, (0, 0.055, 0.11), (0.008, 0.02, 0.008), None),
                      ("Barrel", "Cylinder", (0, 0.028, 0.15), (0.013, 0.03, 0.013), [90, 0, 0]),
                      ("StockBar", C, (0, 0.022, -0.19), (0.012, 0.012, 0.13), None),
                      ("StockButt", C, (0, 0.002, -0.255), (0.012, 0.05, 0.012), None),
                      ("Port", C, (0.021, 0.032, -0.03), (0.004, 0.012, 0.034), None)],
         magazine=[part("Shell", C, METAL, (0, -0.065, 0), (0.026, 0.13, 0.034), None)],
         left_hand=(-0.004, 0.002, 0.08), grip_pos=(0, -0.034, -0.09), muzzle_z=0.18, bore_y=0.028,
         fields={"fireRate": 16, "ammo": 32, "autoReloadDelay": 0.4, "IsBigCasing": False,
                 "randomMuzzleflash": True, "shot": "shot_hornet"},
         speed=1.15, grip_tilt=12),
    dict(file="BulldogRifle", name="Bulldog Rifle", price=3000, scope=45, fire=70, range=65,
         skin_parts=[("Receiver", C, (0, 0.03, -0.05), (0.048, 0.06, 0.22), None),
                     ("Handguard", C, (0, 0.026, 0.13), (0.05, 0.05, 0.16), None),
                     ("Stock", C, (0, 0.015, -0.25), (0.04, 0.06, 0.16), None)],
         metal_parts=[("TopCover", C, (0, 0.064, -0.05), (0.03, 0.012, 0.2), None),
                      ("GasTube", "Cylinder", (0, 0.06, 0.14), (0.012, 0.08, 0.012), [90, 0, 0]),
                      ("Barrel", "Cylinder", (0, 0.026, 0.29), (0.016, 0.09, 0.016), [90, 0, 0]),
                      ("MuzzleBrake", "Cylinder", (0, 0.026, 0.39), (0.026, 0.018, 0.026), [90, 0, 0]),
                      ("FrontSight", C, (0, 0.07, 0.21), (0.01, 0.03, 0.01), None),
                      ("RearSight", C, (0, 0.075, -0.06), (0.02, 0.016, 0.02), None),
                      ("ButtPlate", C, (0, 0.0, -0.335), (0.044, 0.085, 0.018), None),
                      ("Port", C, (0.025, 0.036, -0.03), (0.004, 0.016, 0.044), None)],
         magazine=[part("Shell", C, METAL, (0, -0.05, 0.006), (0.034, 0.1, 0.058), [-14, 0, 0]),
                   part("Curve", C, METAL, (0, -0.106, 0.028), (0.033, 0.04, 0.056), [-28, 0, 0])],
         left_hand=(-0.004, 0.004, 0.13), grip_pos=(0, -0.038, -0.11), muzzle_z=0.41, bore_y=0.026,
         fields={"fireRate": 9, "ammo": 30, "autoReloadDelay": 0.6, "IsBigCasing": True, "shot": "shot_bulldog"},
         speed=0.95),
    dict(file="LongshotDMR", name="Longshot DMR", price=5000, scope=85, fire=35, range=90,
         skin_parts=[("Receiver", C, (0, 0.028, -0.04), (0.044, 0.054, 0.24), None),
                     ("Handguard", C, (0, 0.026, 0.16), (0.044, 0.044, 0.18), None),
                     ("Stock", C, (0, 0.012, -0.25), (0.036, 0.062, 0.18), None),
                     ("CheekRest", C, (0, 0.05, -0.23), (0.03, 0.02, 0.1), None)],
         metal_parts=[("Barrel", "Cylinder", (0, 0.028, 0.37), (0.015, 0.12, 0.015), [90, 0, 0]),
                      ("MuzzleBrake", "Cylinder", (0, 0.028, 0.5), (0.024, 0.014, 0.024), [90, 0, 0]),
                      ("ScopeTube", "Cylinder", (0, 0.095, -0.03), (0.03, 0.1, 0.03), [90, 0, 0]),
                      ("ScopeFront", "Cylinder", (0, 0.095, 0.08), (0.042, 0.018, 0.042), [90, 0, 0]),
                      ("ScopeRear", "Cylinder", (0, 0.095, -0.135), (0.036, 0.014, 0.036), [90, 0, 0]),
                      ("MountRear", C, (0, 0.068, -0.07), (0.012, 0.03, 0.012), None),
                      ("MountFront", C, (0, 0.068, 0.02), (0.012, 0.03, 0.012), None),
                      ("ButtPlate", C, (0, 0.0, -0.345), (0.04, 0.08, 0.016), None),
                      ("Port", C, (0.023, 0.034, -0.03), (0.004, 0.014, 0.04), None)],
         magazine=[part("Shell", C, METAL, (0, -0.036, 0), (0.03, 0.07, 0.06), None)],
         left_hand=(-0.004, 0.004, 0.16), grip_pos=(0, -0.036, -0.1), muzzle_z=0.51, bore_y=0.028,
         fields={"fireRate": 4, "ammo": 15, "autoReloadDelay": 0.6, "IsBigCasing": True, "shot": "shot_longshot"},
         speed=0.9),
    dict(file="RhinoLMG", name="Rhino LMG", price=8000, scope=35, fire=95, range=70,
         skin_parts=[("Receiver", C, (0, 0.034, -0.04), (0.06, 0.068, 0.22), None),
                     ("Stock", C, (0, 0.02, -0.25), (0.045, 0.07, 0.18), None)],
         metal_parts=[("FeedCover", C, (0, 0.074, -0.04), (0.056, 0.012, 0.2), None),
                      ("Shroud", C, (0, 0.034, 0.15), (0.05, 0.05, 0.16), None),
                      ("Barrel", "Cylinder", (0, 0.034, 0.32), (0.018, 0.09, 0.018), [90, 0, 0]),
                      ("MuzzleBrake", "Cylinder", (0, 0.034, 0.42), (0.03, 0.02, 0.03), [90, 0, 0]),
                      ("CarryHandle", C, (0, 0.102, -0.03), (0.012, 0.012, 0.1), None),
                      ("HandlePost", C, (0, 0.088, -0.07), (0.012, 0.02, 0.012), None),
                      ("BipodLeft", C, (-0.018, 0.004, 0.28), (0.008, 0.008, 0.12), None),
                      ("BipodRight", C, (0.018, 0.004, 0.28), (0.008, 0.008, 0.12), None),
                      ("ButtPlate", C, (0, 0.005, -0.345), (0.05, 0.09, 0.016), None),
                      ("Port", C, (0.031, 0.04, -0.03), (0.004, 0.016, 0.05), None)],
         magazine=[part("Box", C, "Rhino LMG Standard", (-0.006, -0.05, 0), (0.07, 0.08, 0.09), None),
                   part("Belt", C, BRASS, (0.016, -0.004, 0), (0.02, 0.014, 0.05), None)],
         left_hand=(-0.004, 0.01, 0.16), grip_pos=(0, -0.038, -0.1), muzzle_z=0.435, bore_y=0.034,
         fields={"fireRate": 12, "ammo": 100, "autoReloadDelay": 0.8, "IsBigCasing": True,
                 "randomMuzzleflash": True, "shot": "shot_rhino", "swayAmount": 0.015, "swaySmoothValue": 3},
         speed=0.8),
    dict(file="FalconSniper", name="Falcon Sniper", price=12000, scope=100, fire=15, range=100,
         skin_parts=[("Receiver", C, (0, 0.026, -0.04), (0.04, 0.05, 0.2), None),
                     ("Forend", C, (0, 0.016, 0.09), (0.046, 0.048, 0.2), None),
                     ("Stock", C, (0, 0.01, -0.26), (0.038, 0.07, 0.2), None)],
         metal_parts=[("Barrel", "Cylinder", (0, 0.026, 0.36), (0.016, 0.16, 0.016), [90, 0, 0]),
                      ("MuzzleBrake", "Cylinder", (0, 0.026, 0.535), (0.03, 0.02, 0.03), [90, 0, 0]),
                      ("ScopeTube", "Cylinder", (0, 0.095, -0.03), (0.034, 0.12, 0.034), [90, 0, 0]),
                      ("ScopeFront", "Cylinder", (0, 0.095, 0.105), (0.05, 0.022, 0.05), [90, 0, 0]),
                      ("ScopeRear", "Cylinder", (0, 0.095, -0.16), (0.04, 0.016, 0.04), [90, 0, 0]),
                      ("Turret", "Cylinder", (0, 0.124, -0.03), (0.016, 0.008, 0.016), None),
                      ("MountRear", C, (0, 0.066, -0.09), (0.012, 0.03, 0.012), None),
                      ("MountFront", C, (0, 0.066, 0.03), (0.012, 0.03, 0.012), None),
                      ("BoltHandle", C, (0.03, 0.03, -0.1), (0.04, 0.008, 0.008), None),
                      ("BoltKnob", "Sphere", (0.052, 0.03, -0.1), (0.016, 0.016, 0.016), None),
                      ("ButtPlate", C, (0, 0.0, -0.365), (0.042, 0.09, 0.016), None),
                      ("Port", C, (0.021, 0.032, -0.03), (0.004, 0.012, 0.036), None)],
         magazine=[part("Shell", C, METAL, (0, -0.026, 0), (0.028, 0.05, 0.06), None)],
         left_hand=(-0.004, 0.0, 0.12), grip_pos=(0, -0.036, -0.11), muzzle_z=0.55, bore_y=0.026,
         fields={"fireRate": 1.5, "ammo": 5, "autoReloadDelay": 0.7, "IsBigCasing": True, "shot": "shot_falcon"},
         speed=0.85, grip_tilt=18),
]
