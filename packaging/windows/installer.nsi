; SPDX-FileCopyrightText: 2026 Das Plussieren-Team
; SPDX-License-Identifier: GPL-3.0-or-later
; The Plussieren installer for 64-bit Windows: installs the portable folder into Program
; Files for every user of the PC, with a Start-menu entry "Plussieren" and an uninstaller
; that removes every file it installed and nothing else. In German; it shows the program's
; licence. `plussieren-VERSION-setup.exe /S` installs without a question, as school
; administrators deploy software, and `Uninstall.exe /S` removes it the same way.
; packaging/windows/package.sh passes VERSION, OUTFILE, ICON, LICENCE and the two file
; lists.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define APP "Plussieren"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${APP}"
VIAddVersionKey /LANG=1031 "FileDescription" "${APP} ${VERSION} einrichten"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_TOP "${APP} ist freie Software unter der GNU General Public License, Version 3 oder später."
!define MUI_LICENSEPAGE_BUTTON "&Weiter >"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Sie dürfen das Programm unter diesen Bedingungen nutzen, weitergeben und verändern. Die Lizenzen von Qt, DejaVu Sans und der MinGW-Laufzeit liegen im Ordner licences des Programms."
!define MUI_FINISHPAGE_RUN "$INSTDIR\plussieren.exe"

!insertmacro MUI_PAGE_WELCOME
; The licence page names itself in the window's title too, as each page of a classic NSIS
; installer does.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW licenceShown
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE licenceLeft
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function licenceShown
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:Installation von ${APP} ${VERSION}: Lizenzabkommen"
FunctionEnd

Function licenceLeft
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:Installation von ${APP} ${VERSION}"
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Plussieren"
    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\plussieren.exe" "" "$INSTDIR\plussieren.exe" 0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Das Plussieren-Team"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\plussieren.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${APP}.lnk"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\Uninstall.exe"
    ; Only once it is empty: a folder chosen by hand may hold other files.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; The kept view of the user who uninstalls; other users' profiles are theirs.
    SetShellVarContext current
    Delete "$APPDATA\plussieren\plussieren.ini"
    RMDir "$APPDATA\plussieren"
SectionEnd
