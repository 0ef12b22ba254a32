#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it the way a user's system would:
# AppStream and desktop entry validation, lintian without errors, the package's contents, its
# dependencies resolvable on this system, and vnstampary-cli rendering from the unpacked tree.
# Checks whose tool is not installed are skipped with a note.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
app_id=cn.vantor.VnStampary
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$build_dir/packaging/$app_id.metainfo.xml"
else
  echo "skipped: appstreamcli is not installed"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "packaging/$app_id.desktop"
fi

(cd "$build_dir" && cpack -G DEB -B "$work/cpack" >/dev/null)
deb=$(ls "$work"/cpack/vnstampary_*.deb)
echo "package: $(basename "$deb")"

dpkg --contents "$deb" >"$work/contents"
for f in ./usr/bin/vnstampary ./usr/bin/vnstampary-cli \
         "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
         "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         ./usr/share/doc/vnstampary/copyright ./usr/share/doc/vnstampary/changelog.Debian.gz; do
  if ! awk '{print $6}' "$work/contents" | grep -qx -- "$f"; then
    echo "missing from the package: $f"
    exit 1
  fi
done

# The manual pages in English (the default) and Chinese, the shell completions of the command
# line, and the sample page in both languages beside its pictures.
for f in './usr/share/man/man1/vnstampary\.1(\.gz)?' './usr/share/man/man1/vnstampary-cli\.1(\.gz)?' \
         './usr/share/man/zh_CN/man1/vnstampary\.1(\.gz)?' './usr/share/man/zh_CN/man1/vnstampary-cli\.1(\.gz)?' \
         './usr/share/bash-completion/completions/vnstampary-cli' './usr/share/zsh/vendor-completions/_vnstampary-cli' \
         './usr/share/fish/vendor_completions.d/vnstampary-cli\.fish' \
         './usr/share/vnstampary/samples/index\.html' './usr/share/vnstampary/samples/index\.en\.html' \
         './usr/share/vnstampary/samples/seal(0[1-9]|10)\.png'; do
  if ! awk '{print $6}' "$work/contents" | grep -Eqx -- "$f"; then
    echo "missing from the package: $f"
    exit 1
  fi
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# PNG is written by the program itself (libdeflate); libpng is not linked.
for needed in libqt6widgets6 libjpeg62-turbo libtiff6 libgif7 libimagequant0 qt6-qpa-plugins \
              "fonts-noto-cjk | fonts-wqy-zenhei"; do
  if ! grep -qF -- "$needed" <<<"$depends"; then
    echo "the package does not depend on $needed"
    exit 1
  fi
done
# Every dependency must be satisfiable here: apt resolves the package without installing it.
apt-get -s -qq install "$deb" >"$work/apt" 2>&1 || { cat "$work/apt"; exit 1; }

if command -v lintian >/dev/null; then
  lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"
else
  echo "skipped: lintian is not installed"
fi

# The unpacked package renders a seal with the system's libraries and nothing of the build.
dpkg-deb -x "$deb" "$work/root"
if [ "$(awk '{print $6}' "$work/contents" | grep -Ec '/samples/seal[0-9]+\.png$')" -ne 10 ]; then
  echo "the sample page has not its ten pictures"
  exit 1
fi
# The manual's default pages are English (their name lines plain ASCII), the zh_CN ones Chinese.
name_line() { zcat "$1" | sed -n '/^\.SH NAME/{n;p;q}'; }
for page in vnstampary vnstampary-cli; do
  if LC_ALL=C grep -q '[^ -~]' <<<"$(name_line "$work/root/usr/share/man/man1/$page.1.gz")"; then
    echo "the default manual page of $page is not English"
    exit 1
  fi
  if ! LC_ALL=C grep -q '[^ -~]' <<<"$(name_line "$work/root/usr/share/man/zh_CN/man1/$page.1.gz")"; then
    echo "the zh_CN manual page of $page is not Chinese"
    exit 1
  fi
done
# The menu entry: English by default, Chinese on a Chinese desktop.
entry="$work/root/usr/share/applications/$app_id.desktop"
grep -qx 'Name=VnStampary' "$entry" && grep -q '^Name\[zh_CN\]=' "$entry" || { echo "the menu entry is not named in both languages"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry"
fi
env -i PATH=/usr/bin:/bin HOME="$work" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
  "$work/root/usr/bin/vnstampary-cli" render --defaults -o "$work/seal.png" >/dev/null
file "$work/seal.png" | grep -q "PNG image data" || { echo "vnstampary-cli render made no PNG"; exit 1; }
if command -v strip >/dev/null && file "$work/root/usr/bin/vnstampary" | grep -q "not stripped"; then
  echo "the programs are not stripped"
  exit 1
fi
echo "package checks passed"
