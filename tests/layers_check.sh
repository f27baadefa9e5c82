#!/usr/bin/env bash
# Fails when an engine file includes a Qt header or a header of a later layer.
# Usage: layers_check.sh CORE_DIR LAYER... (layers in order, first = lowest).
set -u
core=${1:?core folder}
shift
declare -A rank
i=0
for layer in "$@"; do
  rank[$layer]=$i
  i=$((i + 1))
done

status=0
for dir in "$core"/*/; do
  own=$(basename "$dir")
  if [[ -z ${rank[$own]+x} ]]; then
    echo "$dir: folder is not a known layer" >&2
    status=1
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z0-9_]*)[/\>] ]]; then
      echo "$file:$line: Qt header in the engine: $text" >&2
      status=1
    elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]]; then
      used=${BASH_REMATCH[1]}
      if [[ -z ${rank[$used]+x} ]]; then
        echo "$file:$line: include of unknown layer '$used': $text" >&2
        status=1
      elif ((rank[$used] > rank[$own])); then
        echo "$file:$line: '$own' includes later layer '$used': $text" >&2
        status=1
      fi
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include' "$dir")
done
exit $status
