#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Windows program: the portable folder NAME/ (plussieren.exe, the Qt libraries
# and plugins it loads, the MinGW runtime, Qt's German texts, DejaVu Sans and the
# licences), its zip NAME.zip and the installer plussieren-VERSION-setup.exe, all in OUT.
# Called by the target windows_package (packaging/windows/CMakeLists.txt), which passes
# every option.
#
# Qt's deployment tool is not part of Debian's Qt, so the files are listed here; the
# build checks with objdump that every DLL the program and the plugins import is either
# in the folder or one of Windows' own.
set -euo pipefail

while [ $# -gt 0 ]; do
    case "$1" in
    --exe) exe=$2 ;;
    --qt) qt=$2 ;;
    --cxx) cxx=$2 ;;
    --fonts) fonts=$2 ;;
    --source) source=$2 ;;
    --version) version=$2 ;;
    --icon) icon=$2 ;;
    --makensis) makensis=$2 ;;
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

(cd "$out" && zip -q -r -9 -X "$name.zip" "$name")
echo "package.sh: $out/$name.zip ($(du -k "$out/$name.zip" | cut -f1) KiB)"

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
"$makensis" -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DOUTFILE="$out/plussieren-$version-setup.exe" \
    -DICON="$icon" -DLICENCE="$lic/Plussieren-GPL-3.0-or-later.txt" \
    -DINSTALL_FILES="$install_list" -DUNINSTALL_FILES="$uninstall_list" \
    "$source/packaging/windows/installer.nsi"
echo "package.sh: $out/plussieren-$version-setup.exe ($(du -k "$out/plussieren-$version-setup.exe" | cut -f1) KiB)"
