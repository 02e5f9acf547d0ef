#!/bin/sh
# Keeps the docs readable: no prose paragraph or list item over 1,200
# characters (tables and code blocks aside), and every page of docs/ linked
# from the map.
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for page in "$root"/docs/*.md "$root"/tools/localserver/README.md "$root"/tools/scenarios/README.md; do
    awk -v page="${page#"$root"/}" '
        function flush() {
            if (length(buf) > 1200) { printf "%s: a paragraph of %d characters: %s...\n", page, length(buf), substr(buf, 1, 70); bad = 1 }
            buf = ""
        }
        /^```/ { flush(); code = !code; next }
        code { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]*\|/ { flush(); next }
        /^[ \t]*([-*]|[0-9]+\.) / { flush() }
        { buf = buf (buf == "" ? "" : " ") $0 }
        END { flush(); exit bad }
    ' "$page" || status=1
done
for page in "$root"/docs/*.md; do
    name=$(basename "$page")
    [ "$name" = architecture.md ] && continue
    if ! grep -q "($name)" "$root/docs/architecture.md"; then
        echo "docs/$name is not linked from docs/architecture.md"
        status=1
    fi
done
exit $status
