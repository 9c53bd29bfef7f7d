"""Props built from the primitive templates. A prop is one root object at a
placement; its pieces are primitive instances in the root's axes, and the
solid ones give the root a static box collider of the same extent, so cover
and walls stop the player and the bullets exactly where they are drawn."""

# Sizes of the primitive meshes at scale 1 (metres).
CYLINDER_HEIGHT = 2.0  # radius 0.5
CAPSULE_HEIGHT = 2.0   # radius 0.5


def placement(entry, position=None, rotation=None, scale=None):
    """Adds the placement keys that differ from the defaults."""
    if position is not None and any(position):
        entry["position"] = list(position)
    if rotation is not None and any(rotation):
        entry["rotation"] = list(rotation)
    if scale is not None and tuple(scale) != (1, 1, 1):
        entry["scale"] = list(scale)
    return entry


def primitive(shape, name, position, scale, material, rotation=None):
    entry = {"template": "primitives/" + shape, "name": name}
    placement(entry, position, rotation, scale)
    entry["overrides"] = [{"component": "MeshRenderer", "set": {"materials": [material]}}]
    return entry


class Prop:
    """`tilt` turns the prop about its own Z axis before the yaw, so that +X rises (ramps)."""

    def __init__(self, name, position=(0, 0, 0), yaw=0.0, tag=None, tilt=0.0):
        self.name = name
        self.position = position
        self.rotation = (0, yaw, tilt)
        self.tag = tag
        self.pieces = []
        self.colliders = []

    def collider(self, center, size):
        """An invisible solid box in the prop's axes."""
        self.colliders.append({"type": "BoxCollider", "center": list(center), "size": list(size)})
        return self

    def box(self, name, center, size, material, solid=True, rotation=None):
        self.pieces.append(primitive("Cube", name, center, size, material, rotation))
        if solid:
            self._solid_piece(name, center, size, rotation)
        return self

    def cylinder(self, name, center, radius, height, material, solid=True, rotation=None):
        """Upright unless rotated; a solid one collides as its bounding box."""
        scale = (2 * radius, height / CYLINDER_HEIGHT, 2 * radius)
        self.pieces.append(primitive("Cylinder", name, center, scale, material, rotation))
        if solid:
            self._solid_piece(name, center, (2 * radius, height, 2 * radius), rotation)
        return self

    def plane(self, name, center, size, material):
        """A flat square of `size` metres facing up; never solid (give the prop a collider)."""
        self.pieces.append(primitive("Plane", name, center, (size / 10, 1, size / 10), material))
        return self

    def sphere(self, name, center, size, material):
        """An ellipsoid of the given diameters; never solid (give the prop a collider)."""
        self.pieces.append(primitive("Sphere", name, center, size, material))
        return self

    def capsule(self, name, center, radius, height, material, rotation=None):
        """Never solid: capsules are the corpse's limbs and small details."""
        scale = (2 * radius, height / CAPSULE_HEIGHT, 2 * radius)
        self.pieces.append(primitive("Capsule", name, center, scale, material, rotation))
        return self

    def _solid_piece(self, name, center, size, rotation):
        if rotation is not None and any(rotation):
            raise ValueError(f"{self.name}/{name}: a turned piece cannot give the prop's box collider; "
                             "make it a prop of its own")
        self.collider(center, size)

    def json(self):
        entry = {"name": self.name}
        if self.tag:
            entry["tag"] = self.tag
        placement(entry, self.position, self.rotation)
        if self.colliders:
            entry["components"] = self.colliders
        entry["children"] = self.pieces
        return entry


def group(name, members, position=None):
    """A plain object holding props (or other groups) for a readable hierarchy."""
    entry = placement({"name": name}, position)
    entry["children"] = [m.json() if isinstance(m, Prop) else m for m in members]
    return entry

