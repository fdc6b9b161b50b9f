#!/usr/bin/env bash
# The layers point down only: no source file includes a header of a layer above its own, and
# only the search itself (and its tests, benchmarks and fuzzers) includes search/internal/.
# Usage: layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# Each layer with the layers it may include, its own first.
declare -A may=(
    [platform]="platform"
    [board]="board platform"
    [rules]="rules platform"
    [engine]="engine board rules platform"
    [search]="search engine board rules platform"
    [tools]="tools search engine board rules platform"
    [render]="render tools search engine board rules platform"
    [ui]="ui render tools search engine board rules platform"
    [cli]="cli render tools search engine board rules platform"
)

failures=0
for layer in "${!may[@]}"; do
    while IFS= read -r hit; do
        file=${hit%%:*}
        included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${hit#*:}")
        top=${included%%/*}
        [[ $included == */* ]] || continue # a header beside the file
        if [[ " ${may[$layer]} " != *" $top "* ]]; then
            echo "$file includes $included: $layer may include only ${may[$layer]}"
            failures=$((failures + 1))
        elif [[ $included == search/internal/* && $layer != search ]]; then
            echo "$file includes $included: only the search includes its internal headers"
            failures=$((failures + 1))
        fi
    done < <(grep -rHE '^#include "' "$layer" --include='*.h' --include='*.cpp' || true)
done
if ((failures > 0)); then
    echo "$failures include(s) of a higher layer"
    exit 1
fi
echo "every include points down"
