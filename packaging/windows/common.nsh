; SPDX-FileCopyrightText: 2026 Das Plussieren-Team
; SPDX-License-Identifier: GPL-3.0-or-later
; What the installer (installer.nsi) and the uninstaller (uninstaller.nsi) share: the names,
; the exit codes a deployment tool reads, and the check for a running Plussieren.

!include "LogicLib.nsh"

!define APP "Plussieren"
!define COMPANY "Das Plussieren-Team"
!define COPYRIGHT "© 2026 Das Plussieren-Team"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
; The mark the program holds while it runs (adder/windowsprogram.h).
!define RUNNING_MARK "Global\de.plussieren.Plussieren"

; Exit codes, besides NSIS's own 0 (done), 1 (cancelled in the wizard) and 2 (stopped by an
; error). Each of 3 to 6 leaves the PC as it was. The README lists them.
!define EXIT_OLD_WINDOWS 3      ; Windows older than 10
!define EXIT_RUNNING 4          ; Plussieren runs, for this or another user of the PC
!define EXIT_NEWER_INSTALLED 5  ; a newer version is installed (a downgrade, silent)
!define EXIT_MSI_INSTALLED 6    ; installed from the MSI package
!define EXIT_FILES 7            ; a file could not be written or removed
!define EXIT_REBOOT 3010        ; removed; the uninstaller itself goes at the next restart

!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5

; $0 = 1 where Plussieren runs, else 0. The program holds its mark from start to end, in the
; namespace every session of the PC shares; a mark made by another user that this user may
; not open exists all the same. A copy older than the mark is found by its file in $INSTDIR,
; which Windows does not let anyone open for writing while it runs.
Function plussierenRuns
    Push $1
    Push $2
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MARK}") p.r1 ?e'
    Pop $2
    StrCpy $0 0
    ${If} $1 P<> 0
        System::Call 'kernel32::CloseHandle(p r1)'
        StrCpy $0 1
    ${ElseIf} $2 = ${ERROR_ACCESS_DENIED}
        StrCpy $0 1
    ${ElseIf} ${FileExists} "$INSTDIR\plussieren.exe"
        ClearErrors
        FileOpen $1 "$INSTDIR\plussieren.exe" a
        ${If} ${Errors}
            StrCpy $0 1
        ${Else}
            FileClose $1
        ${EndIf}
    ${EndIf}
    Pop $2
    Pop $1
FunctionEnd

; Returns only once Plussieren runs nowhere: interactively the user closes it and retries,
; or cancels; silently, and on cancel, the program ends with EXIT_RUNNING, having changed
; nothing.
Function waitUntilClosed
    Push $0
    retry:
    Call plussierenRuns
    ${If} $0 = 1
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${APP} läuft noch, bei Ihnen oder bei einem anderen Benutzer dieses PCs. Solange es läuft, lässt es sich weder ersetzen noch entfernen.$\r$\n$\r$\nBitte schließen Sie ${APP} überall (mit „Beenden“) und wählen Sie dann „Wiederholen“. „Abbrechen“ lässt alles, wie es ist." /SD IDCANCEL IDRETRY retry
        SetErrorLevel ${EXIT_RUNNING}
        Quit
    ${EndIf}
    Pop $0
FunctionEnd
