#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder, unpacks it and
# checks what a user installing it gets: both programs (which run), the desktop entry,
# icon, MIME type and AppStream file, and Depends that cover every shared library the
# programs load.
# usage: check_deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$scratch/out/vizmo_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$scratch/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vizmo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
# Package names of Depends, one a line (versions dropped).
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g')
depends_on() { grep -qx -- "$1" <<<"$depends_names"; }
for p in fonts-ipafont-gothic unifont libqt6gui6; do depends_on "$p" || fail "Depends lacks $p: $depends"; done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/vizmo usr/bin/vizmo-cli usr/share/applications/vizmo.desktop \
         usr/share/icons/hicolor/scalable/apps/vizmo.svg usr/share/mime/packages/vizmo.xml \
         usr/share/metainfo/io.github.vizmo.Vizmo.metainfo.xml; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
[ -x "$root/usr/bin/vizmo" ] && [ -x "$root/usr/bin/vizmo-cli" ] || fail "the programs are not executable"
[ "$("$root/usr/bin/vizmo-cli" --version)" = "vizmo-cli $version" ] || fail "vizmo-cli --version"

# Every library the programs need comes from a package named in Depends (where dpkg
# knows the library's package: the build machine has them installed).
libraries=$(ldconfig -p)
for lib in $(objdump -p "$root/usr/bin/vizmo" "$root/usr/bin/vizmo-cli" | awk '/NEEDED/ {print $2}' | sort -u); do
  path=$(awk -v l="$lib" '$1 == l && /x86-64/ && !found {print $NF; found = 1}' <<<"$libraries")
  [ -n "$path" ] || continue
  owner=$( (dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true) | sed -n '1s/:.*//p')
  [ -n "$owner" ] || continue
  depends_on "$owner" || fail "$lib comes from $owner, which Depends does not name: $depends"
done

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.vizmo.Vizmo.metainfo.xml" >"$scratch/as.log" 2>&1 ||
    { cat "$scratch/as.log"; fail "appstreamcli validate"; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/vizmo.desktop" || fail "desktop-file-validate"
fi
echo "vizmo_${version}_amd64.deb: $(dpkg-deb -c "$deb" | wc -l) entries; Depends: $depends"
