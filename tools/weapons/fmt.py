import json
def dumps(v, indent=0, width=108):
    one = json.dumps(v, separators=(', ', ': '))
    if len(one) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return one
    pad = ' ' * (indent + 2)
    if isinstance(v, list):
        # lists of scalars wrap as text
        if all(not isinstance(x, (dict, list)) or (isinstance(x, list) and all(not isinstance(y,(dict,list)) for y in x)) for x in v):
            items = [json.dumps(x, separators=(', ', ': ')) for x in v]
            lines, cur = [], ''
            for it in items:
                if cur and len(pad) + len(cur) + len(it) + 2 > width:
                    lines.append(cur + ','); cur = it
                else:
                    cur = it if not cur else cur + ', ' + it
            lines.append(cur)
            return '[\n' + '\n'.join(pad + l for l in lines) + '\n' + ' ' * indent + ']'
        return '[\n' + ',\n'.join(pad + dumps(x, indent + 2, width) for x in v) + '\n' + ' ' * indent + ']'
    parts = []
    for k, x in v.items():
        parts.append(pad + json.dumps(k) + ": " + dumps(x, indent + 2, width))
    return '{\n' + ',\n'.join(parts) + '\n' + ' ' * indent + '}'
def write(path, v):
    with open(path, 'w') as f:
        f.write(dumps(v) + '\n')
