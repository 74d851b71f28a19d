#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Windows program: the portable folder NAME/ (plussieren.exe, the Qt libraries
# and plugins it loads, the MinGW runtime, Qt's German texts, DejaVu Sans and the
# licences), its zip NAME.zip, the installer plussieren-VERSION-setup.exe (with its
# uninstaller, built first) and the MSI package plussieren-VERSION-x64.msi, all in OUT.
# Called by the targets windows_package and windows_older_package
# (packaging/windows/CMakeLists.txt), which pass every option; --no-zip leaves the zip out,
# --fast packs the installers with NSIS's fastest compression (for the tests' older
# version, whose size matters to nobody).
#
# Qt's deployment tool is not part of Debian's Qt, so the files are listed here; the
# build checks with objdump that every DLL the program and the plugins import is either
# in the folder or one of Windows' own.
set -euo pipefail

make_zip=1
compression=()
while [ $# -gt 0 ]; do
    case "$1" in
    --no-zip)
        make_zip=0
        shift
        continue
        ;;
    --fast)
        compression=(-DCOMPRESSION=zlib)
        shift
        continue
        ;;
    --exe) exe=$2 ;;
    --uninstall-stub) uninstall_stub=$2 ;;
    --qt) qt=$2 ;;
    --cxx) cxx=$2 ;;
    --fonts) fonts=$2 ;;
    --source) source=$2 ;;
    --version) version=$2 ;;
    --icon) icon=$2 ;;
    --makensis) makensis=$2 ;;
    --wixl) wixl=$2 ;;
    --msibuild) msibuild=$2 ;;
    --out) out=$2 ;;
    --name) name=$2 ;;
    *)
        echo "package.sh: unknown option $1" >&2
        exit 2
        ;;
    esac
    shift 2
done

folder="$out/$name"
mkdir -p "$out"
rm -rf "$folder" "$out/$name.zip"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations" "$folder/fonts" \
    "$folder/licences"

cp "$exe" "$folder/plussieren.exe"
for lib in Qt6Core Qt6Gui Qt6Widgets; do
    cp "$qt/bin/$lib.dll" "$folder/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
# The native look of buttons and fields on Windows 10 and 11.
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
for lib in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    path=$("$cxx" -print-file-name="$lib")
    [ -f "$path" ] || {
        echo "package.sh: the MinGW runtime's $lib is not where $cxx says ($path)" >&2
        exit 1
    }
    cp "$path" "$folder/"
done
cp "$qt/translations/qtbase_de.qm" "$folder/translations/"
# Windows has no DejaVu Sans: the program registers the copy in its own folder.
cp "$fonts/DejaVuSans.ttf" "$folder/fonts/"
# Qt looks for its plugins and texts relative to this file's folder.
printf '[Paths]\r\nPrefix=.\r\nPlugins=.\r\nTranslations=translations\r\n' >"$folder/qt.conf"

# The libraries as they are delivered: without their symbol tables and debugging data
# (the MinGW runtime's C++ library carries 20 MB of them).
find "$folder" -iname '*.dll' -o -iname '*.exe' | xargs -d '\n' x86_64-w64-mingw32-strip --strip-unneeded

# Every DLL that something in the folder imports is in the folder or part of Windows.
windows_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|ws2_32|winmm|imm32|uxtheme|dwmapi|shcore|version|shlwapi|netapi32|userenv|uuid|setupapi|wtsapi32|mpr|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|msvcrt|authz|rpcrt4|crypt32|bcrypt|secur32|iphlpapi|winspool\.drv|comctl32|api-ms-win-.*|ntdll)\.dll$'
missing=0
while read -r dll; do
    lower=$(tr 'A-Z' 'a-z' <<<"$dll")
    if ! grep -qiE "$windows_dlls" <<<"$lower" && [ ! -f "$folder/$dll" ]; then
        echo "package.sh: $dll is imported but not in the folder" >&2
        missing=1
    fi
done < <(find "$folder" -iname '*.dll' -o -iname '*.exe' | xargs -d '\n' x86_64-w64-mingw32-objdump -p |
    sed -n 's/^\s*DLL Name: //p' | sort -u)
[ "$missing" -eq 0 ] || exit 1

# The licences: the program's, Qt's (with the text about its exact source), DejaVu Sans'
# and the MinGW runtime's (GCC's runtime library exception, and winpthreads').
lic="$folder/licences"
if [ -f "$source/LICENSES/GPL-3.0-or-later.txt" ]; then
    cp "$source/LICENSES/GPL-3.0-or-later.txt" "$lic/Plussieren-GPL-3.0-or-later.txt"
else
    cp /usr/share/common-licenses/GPL-3 "$lic/Plussieren-GPL-3.0-or-later.txt"
fi
cp "$qt/share/qt-source/LGPL-3.0-only.txt" "$lic/Qt-LGPL-3.0-only.txt"
cp "$qt/share/qt-source/GPL-3.0-only.txt" "$lic/Qt-GPL-3.0-only.txt"
cp "$qt/share/qt-source/debian-copyright" "$lic/Qt-Debian-copyright.txt"
cp "$qt/share/qt-source/SOURCE.txt" "$lic/Qt-source.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$lic/DejaVu-Sans-licence.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$lic/MinGW-GCC-runtime-licence.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$lic/MinGW-w64-winpthreads-licence.txt"
sed "s/@VERSION@/$version/g" "$source/packaging/windows/LIESMICH.txt" >"$folder/LIESMICH.txt"
# Windows' editor shows text files written with Windows' line ends best.
for f in "$folder/LIESMICH.txt" "$lic"/*.txt; do
    sed -i 's/\r*$/\r/' "$f"
done

if [ "$make_zip" = 1 ]; then
    (cd "$out" && zip -q -r -9 -X "$name.zip" "$name")
    echo "package.sh: $out/$name.zip ($(du -k "$out/$name.zip" | cut -f1) KiB)"
fi

# The installer installs exactly the folder's files and its uninstaller removes exactly
# those, so it never deletes anything else from the folder it was installed into.
install_list="$out/installer-files.nsh"
uninstall_list="$out/uninstaller-files.nsh"
: >"$install_list"
: >"$uninstall_list"
while read -r dir; do
    rel=${dir#"$folder"}
    rel=${rel#/}
    win=${rel//\//\\}
    echo "SetOutPath \"\$INSTDIR${win:+\\$win}\"" >>"$install_list"
    find "$dir" -maxdepth 1 -type f | sort | while read -r f; do
        echo "File \"$f\"" >>"$install_list"
        base=$(basename "$f")
        echo "Delete \"\$INSTDIR${win:+\\$win}\\$base\"" >>"$uninstall_list"
    done
done < <(find "$folder" -type d | sort)
# Folders from the deepest up, each only once it is empty.
find "$folder" -mindepth 1 -type d | sort -r | while read -r dir; do
    rel=${dir#"$folder"/}
    echo "RMDir \"\$INSTDIR\\${rel//\//\\}\"" >>"$uninstall_list"
done
here=$(cd "$(dirname "$0")" && pwd)
# The MSI package's upgrade code, stated once, in its source; the installer looks for an
# installation from the package by it.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$here/plussieren.wxs" | sort -u)
[ "$(wc -l <<<"$upgrade_code")" = 1 ] && [ -n "$upgrade_code" ] || {
    echo "package.sh: plussieren.wxs states no single UpgradeCode" >&2
    exit 1
}
# Uninstall.exe: the uninstaller proper, built by NSIS, appended to the program that runs
# it from the temporary folder (uninstall.cpp), with its length and a mark.
core="$out/uninstaller-$version.exe"
"$makensis" -V2 -INPUTCHARSET UTF8 "${compression[@]}" \
    -DVERSION="$version" -DOUTFILE="$core" -DICON="$icon" \
    -DUNINSTALL_FILES="$uninstall_list" \
    "$here/uninstaller.nsi"
uninstaller="$out/Uninstall-$version.exe"
x86_64-w64-mingw32-strip --strip-unneeded -o "$uninstaller" "$uninstall_stub"
cat "$core" >>"$uninstaller"
size=$(stat -c %s "$core")
for i in 0 1 2 3 4 5 6 7; do
    # shellcheck disable=SC2059 # the format is the byte, as an octal escape
    printf "\\$(printf '%03o' $(((size >> (8 * i)) & 255)))"
done >>"$uninstaller"
printf PLUSUNIN >>"$uninstaller"
"$makensis" -V2 -INPUTCHARSET UTF8 "${compression[@]}" \
    -DVERSION="$version" -DOUTFILE="$out/plussieren-$version-setup.exe" \
    -DICON="$icon" -DLICENCE="$lic/Plussieren-GPL-3.0-or-later.txt" \
    -DUNINSTALLER="$uninstaller" -DMSI_UPGRADE_CODE="$upgrade_code" \
    -DINSTALL_FILES="$install_list" \
    "$here/installer.nsi"
echo "package.sh: $out/plussieren-$version-setup.exe ($(du -k "$out/plussieren-$version-setup.exe" | cut -f1) KiB)"

# The MSI package: the same folder, every file a component of its own (plussieren.exe is
# named in the source, with the Start-menu entry). wixl takes paths relative to the folder
# it runs in, so it runs in OUT.
msi="plussieren-$version-x64.msi"
wxs_dir="$out/msi-$version"
rm -rf "$wxs_dir"
mkdir -p "$wxs_dir"
tree="$wxs_dir/file-tree.wxi"
refs="$wxs_dir/file-refs.wxi"
n=0
msi_files() {
    local dir=$1 rel=${1#"$out"/} f d
    for f in "$dir"/*; do
        [ -f "$f" ] && [ "$f" != "$folder/plussieren.exe" ] || continue
        n=$((n + 1))
        echo "<Component Id=\"file$n\" Guid=\"*\" Win64=\"yes\"><File Id=\"file$n\" Name=\"$(basename "$f")\" Source=\"$rel/$(basename "$f")\" KeyPath=\"yes\"/></Component>" >>"$tree"
        echo "<ComponentRef Id=\"file$n\"/>" >>"$refs"
    done
    for d in "$dir"/*; do
        [ -d "$d" ] || continue
        n=$((n + 1))
        echo "<Directory Id=\"folder$n\" Name=\"$(basename "$d")\">" >>"$tree"
        msi_files "$d"
        echo "</Directory>" >>"$tree"
    done
}
echo "<Include>" >"$tree"
echo "<Include>" >"$refs"
msi_files "$folder"
echo "</Include>" >>"$tree"
echo "</Include>" >>"$refs"
icon_copy="$wxs_dir/plussieren.ico"
cp "$icon" "$icon_copy"
rm -f "$out/$msi"
# wixl reports a line "unimplemented" for nothing this source uses; only errors are shown.
(cd "$out" && "$wixl" -a x64 -I "$wxs_dir" -D Version="$version" -D Folder="$name" \
    -D Icon="${icon_copy#"$out"/}" -o "$msi" "$here/plussieren.wxs" 2>&1 |
    { grep -v -e 'unimplemented$' -e '^$' || true; } >&2)
[ -f "$out/$msi" ] || exit 1
# Two things wixl 0.101 does not write: the flag that lets the upgrade take out the same
# version (IncludeMaximum; a rebuilt package of one version has another product code), and
# the package's language in its summary (it writes 1033 whatever the source says). The
# upgrade row is part of its table's key, so it is replaced, not updated.
"$msibuild" "$out/$msi" \
    -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'PLUSSIEREN_NOT_NEWER'" \
    -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMin\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('{$upgrade_code}', '0.0.0', '$version', 769, 'PLUSSIEREN_NOT_NEWER')" \
    -s "Plussieren $version" "Das Plussieren-Team" "x64;1031"
echo "package.sh: $out/$msi ($(du -k "$out/$msi" | cut -f1) KiB)"
