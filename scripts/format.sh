#!/usr/bin/env bash
# Lays out every C++ file of the repository by its .clang-format. With --check it changes
# nothing: it names the files that differ and fails when there are any.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [[ "${1:-}" != "--check" ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi

# One run over all files; each file that differs is named at the start of its warnings.
mapfile -t differing < <(clang-format --dry-run "${files[@]}" 2>&1 |
    sed -nE 's/^([^:]+\.(cpp|h)):[0-9]+:[0-9]+: (warning|error): .*/\1/p' | sort -u)
((${#differing[@]})) || exit 0
echo "format: ${#differing[@]} file(s) do not match .clang-format:"
printf '  %s\n' "${differing[@]}"
echo "format: fix them with: bash scripts/format.sh"
exit 1
