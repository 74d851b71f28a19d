; SPDX-FileCopyrightText: 2026 Das Plussieren-Team
; SPDX-License-Identifier: GPL-3.0-or-later
; The uninstaller proper, which Uninstall.exe (uninstall.cpp) carries and runs from the
; temporary folder with the installation folder as /D=: it removes every file the installer
; (installer.nsi) installed there and nothing else, the Start-menu entry, the entry among
; the installed programs and the settings of the user who runs it. Uninstall.exe then takes
; itself and the folder away, once it is empty. With /S it asks nothing.
;
; It is an installer of NSIS's kind that removes, not one of NSIS's uninstallers: those copy
; themselves away and return at once, before anything is removed.
; While Plussieren runs, for any user, it changes nothing (exit code 4, common.nsh).
;
; /upgrade is the installer's: the files go, but the user's settings stay.
; packaging/windows/package.sh passes VERSION, OUTFILE, ICON and the file list
; UNINSTALL_FILES.

Unicode true
Target amd64-unicode
; package.sh may ask for another compression (the tests' older version: the fastest).
!ifndef COMPRESSION
    !define COMPRESSION "/SOLID lzma"
!endif
SetCompressor ${COMPRESSION}
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "${__FILEDIR__}/common.nsh"

Name "${APP} ${VERSION}"
Caption "${APP} ${VERSION} entfernen"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1031 "ProductName" "${APP}"
VIAddVersionKey /LANG=1031 "FileDescription" "${APP} ${VERSION} entfernen"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_WELCOMEPAGE_TITLE "${APP} entfernen"
!define MUI_WELCOMEPAGE_TEXT "${APP} ${VERSION} wird von diesem PC entfernt, für alle Benutzer: das Programm in $INSTDIR, sein Eintrag im Startmenü und in „Apps“.$\r$\n$\r$\nWas andere Benutzer in ${APP} eingestellt haben, bleibt in ihren Profilen.$\r$\n$\r$\nKlicken Sie auf „Entfernen“, um fortzufahren."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW confirmShown
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "${APP} wird entfernt"
!define MUI_PAGE_HEADER_SUBTEXT "Bitte warten Sie, bis ${APP} von diesem PC entfernt ist."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "${APP} ist entfernt"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${APP} wurde von diesem PC entfernt."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "${APP} ist nicht ganz entfernt"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Nicht alles ließ sich entfernen."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Var upgrade

Function confirmShown
    GetDlgItem $0 $HWNDPARENT 1
    SendMessage $0 ${WM_SETTEXT} 0 "STR:&Entfernen"
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
    StrCpy $upgrade 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/upgrade" $1
    ${IfNot} ${Errors}
        StrCpy $upgrade 1
    ${EndIf}
    Call waitUntilClosed
FunctionEnd

Section "Plussieren"
    ; It may have been started while the first page was open.
    Call waitUntilClosed
    StrCpy $2 0
    ClearErrors
    Delete "$SMPROGRAMS\${APP}.lnk"
    !include "${UNINSTALL_FILES}"
    ${If} ${Errors}
        StrCpy $2 ${EXIT_FILES}
    ${EndIf}
    ; The entry among the installed programs, where it is this installation's.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
    ; The kept view of the user who uninstalls; other users' profiles are theirs. An upgrade
    ; keeps it.
    ${If} $upgrade = 0
        SetShellVarContext current
        Delete "$APPDATA\plussieren\plussieren.ini"
        RMDir "$APPDATA\plussieren"
        SetShellVarContext all
    ${EndIf}
    SetErrorLevel $2
SectionEnd
