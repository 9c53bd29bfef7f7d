"""The object pool's stock, and the pooled objects this tool draws itself
(the bullet and casings belong to the guns and come from their own files)."""

import math

from pieces import Prop, primitive

# (template, copies made when the scene starts, may grow when all are in use)
STOCK = [
    ("pool/Bullet", 60, True),
    ("pool/SmallCasing", 40, False),
    ("pool/BigCasing", 40, False),
    ("pool/Blood", 20, False),
    ("pool/EnemyBullet", 60, True),
    ("pool/Skeleton", 16, False),
]


def records(available):
    """The pool's records for the templates that exist; the names left out."""
    kept = [{"NoOfItems": n, "PoolingObject": name, "ShouldExpand": grows}
            for name, n, grows in STOCK if name in available]
    return kept, [name for name, _, _ in STOCK if name not in available]


def blood():
    """A short burst of dark drops that fall; played each time the copy is taken."""
    return {"name": "Blood", "tag": "Blood", "components": [{
        "type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.15, "rateOverTime": 200,
        "startLifetime": 0.45, "startSpeed": 2.2, "startSize": 0.07, "startColor": "#8E1B1B",
        "endColor": "#5A0E0E00", "gravityModifier": 0.8, "maxParticles": 40, "shape": "Sphere"}]}


def enemy_bullet():
    """A fast body the soldiers fire; swept so that it cannot skip a thin collider."""
    return {"name": "EnemyBullet", "tag": "EnemyBullet", "components": [
        {"type": "Rigidbody", "mass": 0.02, "useGravity": False, "collisionDetectionMode": "Continuous"},
        {"type": "SphereCollider", "radius": 0.06},
        # Free flight long enough to cross a compound; through a trigger it keeps going a moment.
        {"type": "EnemyBullet", "mindamage": 5, "maxdamage": 5, "destroyAfter": 2.5, "destroyOnImpact": False,
         "minDestroyTime": 0.3, "maxDestroyTime": 0.6}],
        "children": [primitive("Capsule", "Tracer", None, (0.05, 0.15, 0.05), "Muzzle Flash", rotation=(90, 0, 0))]}


def skeleton():
    """A soldier's body lying on its back where it fell, head to +Z, feet at the origin's south."""
    body = Prop("Skeleton", tag="Skeleton")
    body.capsule("Torso", (0, 0.2, 0), 0.2, 0.75, "Enemy Olive", rotation=(90, 0, 0))
    body.sphere("Head", (0, 0.15, 0.56), (0.26, 0.26, 0.26), "Enemy Skin")
    body.sphere("Helmet", (0, 0.22, 0.58), (0.3, 0.16, 0.32), "Enemy Olive")
    spread = 25  # degrees the arms lie away from the body
    for side, label in ((-1, "L"), (1, "R")):
        body.capsule(f"Arm{label}", (side * 0.36, 0.1, 0.12), 0.065, 0.6, "Enemy Olive",
                     rotation=(90, side * spread, 0))
        body.capsule(f"Leg{label}", (side * 0.13, 0.1, -0.62), 0.09, 0.8, "Enemy Olive", rotation=(90, side * 6, 0))
    # The armband on the left arm, a third of the way down from the shoulder.
    a = math.radians(spread)
    body.cylinder("Armband", (-0.36 - 0.1 * math.sin(a), 0.1, 0.12 + 0.1 * math.cos(a)), 0.09, 0.1, "Armband Red",
                  solid=False, rotation=(90, -spread, 0))
    return body.json()


# The pooled objects drawn here, by template name.
PLACEHOLDERS = {"pool/Blood": blood, "pool/EnemyBullet": enemy_bullet, "pool/Skeleton": skeleton}
