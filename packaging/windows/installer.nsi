; SPDX-FileCopyrightText: 2026 Das Plussieren-Team
; SPDX-License-Identifier: GPL-3.0-or-later
; The Plussieren installer for 64-bit Windows 10 and 11: installs the portable folder into
; Program Files for every user of the PC, with a Start-menu entry "Plussieren", an entry
; among the installed programs and the uninstaller (uninstaller.nsi, built first), which
; removes every file installed and nothing else. In German; it shows the program's licence.
; `plussieren-VERSION-setup.exe /S` installs without a question, as school administrators
; deploy software, and its exit code says what happened (common.nsh, the README).
;
; An installation that exists is upgraded where it is, whatever /D= says: first its own
; uninstaller takes its files out, then this version's go in. A newer one is replaced only
; when the user says so (never silently); one from the MSI package is left alone. While
; Plussieren runs, for any user, nothing is changed.
; packaging/windows/package.sh passes VERSION, OUTFILE, ICON, LICENCE, UNINSTALLER,
; MSI_UPGRADE_CODE and the file list INSTALL_FILES.

Unicode true
Target amd64-unicode
; package.sh may ask for another compression (the tests' older version: the fastest).
!ifndef COMPRESSION
    !define COMPRESSION "/SOLID lzma"
!endif
SetCompressor ${COMPRESSION}
RequestExecutionLevel admin
; Drawn sharp at every scale, as Windows 10 and 11 are told in its manifest.
ManifestDPIAware true

!include "MUI2.nsh"
!include "WinVer.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "${__FILEDIR__}/common.nsh"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1031 "ProductName" "${APP}"
VIAddVersionKey /LANG=1031 "FileDescription" "${APP} ${VERSION} einrichten"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_TOP "${APP} ist freie Software unter der GNU General Public License, Version 3 oder später."
!define MUI_LICENSEPAGE_BUTTON "&Weiter >"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Sie dürfen das Programm unter diesen Bedingungen nutzen, weitergeben und verändern. Die Lizenzen von Qt, DejaVu Sans und der MinGW-Laufzeit liegen im Ordner licences des Programms."
; The finish page starts nothing: the installer runs as the administrator, and the program
; would too.
!define MUI_FINISHPAGE_TEXT "${APP} ${VERSION} ist installiert, für alle Benutzer dieses PCs. Sie finden es im Startmenü unter „${APP}“."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
; An upgrade goes where the installation is; there is no folder to choose.
!define MUI_PAGE_CUSTOMFUNCTION_PRE folderPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "German"

; The folder and version of the installation there is, if any.
Var installedDir
Var installedVersion

Function folderPage
    ${If} $installedDir != ""
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ; The program needs Windows 10 or later; on an older Windows nothing is installed that
    ; would not start.
    ${IfNot} ${AtLeastWin10}
        MessageBox MB_OK|MB_ICONSTOP "${APP} braucht Windows 10 oder neuer. Dieser PC hat eine ältere Windows-Version; es wurde nichts installiert." /SD IDOK
        SetErrorLevel ${EXIT_OLD_WINDOWS}
        Quit
    ${EndIf}
    ; One PC has Plussieren from one package: the MSI's installation is the software
    ; deployment's, and its uninstall entry must stay true.
    System::Call 'msi::MsiEnumRelatedProductsW(w "{${MSI_UPGRADE_CODE}}", i 0, i 0, w .r1) i.r0'
    ${If} $0 = 0
        MessageBox MB_OK|MB_ICONSTOP "${APP} ist auf diesem PC schon aus dem MSI-Paket installiert (etwa durch die Softwareverteilung). Dieses Installationsprogramm ändert daran nichts.$\r$\n$\r$\nUm ${APP} hiermit zu installieren, entfernen Sie zuerst das MSI-Paket (unter „Apps“ oder mit msiexec /x)." /SD IDOK
        SetErrorLevel ${EXIT_MSI_INSTALLED}
        Quit
    ${EndIf}
    ReadRegStr $installedDir HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $installedVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $installedDir != ""
        StrCpy $INSTDIR $installedDir
        ${VersionCompare} "$installedVersion" "${VERSION}" $0
        ${If} $0 = 1
            MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Auf diesem PC ist schon ${APP} $installedVersion installiert, eine neuere Version als diese (${VERSION}).$\r$\n$\r$\nSoll ${APP} ${VERSION} sie trotzdem ersetzen?" /SD IDNO IDYES downgrade
            SetErrorLevel ${EXIT_NEWER_INSTALLED}
            Quit
            downgrade:
        ${EndIf}
    ${EndIf}
    Call waitUntilClosed
FunctionEnd

Section "Plussieren"
    ; It may have been started while the wizard was open.
    Call waitUntilClosed
    ; The installed version's own uninstaller knows its files: a file this version no longer
    ; has would otherwise stay behind, named nowhere. Run in place, it returns when done; it
    ; leaves itself, which is replaced below.
    ${If} $installedDir != ""
    ${AndIf} ${FileExists} "$INSTDIR\Uninstall.exe"
        DetailPrint "${APP} $installedVersion wird ersetzt ($INSTDIR)"
        ExecWait '"$INSTDIR\Uninstall.exe" /S /upgrade _?=$INSTDIR' $0
        ${If} $0 = ${EXIT_RUNNING}
            MessageBox MB_OK|MB_ICONSTOP "${APP} läuft noch; es wurde nichts geändert." /SD IDOK
            SetErrorLevel ${EXIT_RUNNING}
            Quit
        ${ElseIf} $0 <> 0
            MessageBox MB_OK|MB_ICONSTOP "${APP} $installedVersion ließ sich nicht vollständig entfernen (Code $0). Bitte installieren Sie ${APP} erneut." /SD IDOK
            SetErrorLevel ${EXIT_FILES}
            Quit
        ${EndIf}
    ${EndIf}
    ClearErrors
    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    File "/oname=Uninstall.exe" "${UNINSTALLER}"
    CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\plussieren.exe" "" "$INSTDIR\plussieren.exe" 0
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "Nicht alle Dateien von ${APP} ließen sich nach $INSTDIR schreiben. Bitte installieren Sie ${APP} erneut." /SD IDOK
        SetErrorLevel ${EXIT_FILES}
    ${EndIf}
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\plussieren.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, as "Apps" shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd
