; The installer: corvane-setup.exe, a 64-bit NSIS installer built by the
; Windows build (cmake/WindowsBuild.cmake), which defines
;   PROGRAM_DIR  the program folder as the build leaves it (corvane.exe,
;                Corvane.ini, Language\, the key tones, RingTone\)
;   OUT_FILE     the installer to write
;   APP_ICON     the application icon
;   SOUND_FILES  a file of install and uninstall lines for the sound files
;                (empty while there are none)
; It installs for the current user, into the user's own programs folder
; (%LOCALAPPDATA%\Programs\Corvane), because the program keeps its settings
; file beside itself and must be able to write it without elevation. It adds
; a Start-menu entry and an uninstaller, and never replaces or removes the
; user's settings file (Corvane.ini): the first installation places the
; default one, upgrades and removal leave it as the program last saved it.
; A running copy is ended (the program's quit request) before any file is
; touched; if it does not end, nothing is changed.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Corvane"
OutFile "${OUT_FILE}"
Icon "${APP_ICON}"
UninstallIcon "${APP_ICON}"
InstallDir "$LOCALAPPDATA\Programs\Corvane"
InstallDirRegKey HKCU "Software\Corvane" "InstallDir"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane"
; The program's "Start with Windows" value, as its Advanced page writes it.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "VARNO_CORVANE"
; The running program's main window and its quit request (WM_USER + 1):
; the program saves its settings, blanks the handset and ends.
!define MAIN_WINDOW_TITLE "VARNO-CORVANE"
!define QUIT_REQUEST 1025
; How long a running copy is given to end, in steps of 100 ms.
!define END_WAIT_STEPS 150

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Ends a running copy of the program and waits until its window is gone and
; its executable is no longer held. If it does not end, says so and quits
; with error level 3 before anything has been changed.
!macro END_RUNNING_PROGRAM un
Function ${un}EndRunningProgram
    FindWindow $0 "" "${MAIN_WINDOW_TITLE}"
    StrCmp $0 0 done
    SendMessage $0 ${QUIT_REQUEST} 0 0 /TIMEOUT=5000
    StrCpy $1 0
    wait:
        FindWindow $0 "" "${MAIN_WINDOW_TITLE}"
        StrCmp $0 0 0 still_running
        ; The window is gone; the process may still hold its executable.
        IfFileExists "$INSTDIR\corvane.exe" 0 done
        ClearErrors
        FileOpen $2 "$INSTDIR\corvane.exe" a
        IfErrors still_running
        FileClose $2
        Goto done
    still_running:
        IntOp $1 $1 + 1
        IntCmp $1 ${END_WAIT_STEPS} gave_up
        Sleep 100
        Goto wait
    gave_up:
        MessageBox MB_OK|MB_ICONSTOP "Corvane is running and did not end when asked to. Quit it from its tray menu, then try again. Nothing was changed." /SD IDOK
        SetErrorLevel 3
        Quit
    done:
FunctionEnd
!macroend
!insertmacro END_RUNNING_PROGRAM ""
!insertmacro END_RUNNING_PROGRAM "un."

Function .onInit
    SetRegView 64
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext current
FunctionEnd

Section "Corvane"
    Call EndRunningProgram
    SetOutPath "$INSTDIR"
    File "${PROGRAM_DIR}/corvane.exe"
    ; The user's settings file: placed when missing, else left as it is.
    SetOverwrite off
    File "${PROGRAM_DIR}/Corvane.ini"
    SetOverwrite on
    SetOutPath "$INSTDIR\Language"
    File "${PROGRAM_DIR}/Language/*.ini"
    !define SOUND_INSTALL
    !include "${SOUND_FILES}"
    !undef SOUND_INSTALL

    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ; A shortcut's working folder is the output path at its creation.
    SetOutPath "$INSTDIR"
    CreateDirectory "$SMPROGRAMS\Corvane"
    CreateShortcut "$SMPROGRAMS\Corvane\Corvane.lnk" "$INSTDIR\corvane.exe"
    CreateShortcut "$SMPROGRAMS\Corvane\Uninstall Corvane.lnk" "$INSTDIR\Uninstall.exe"

    ; "Start with Windows" as the installed settings say, as the program
    ; itself keeps it when its Advanced page is applied.
    ReadINIStr $0 "$INSTDIR\Corvane.ini" "SETTING" "VAL_AUTORUN_API"
    StrCmp $0 "1" 0 no_autorun
        WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\corvane.exe"'
        Goto autorun_done
    no_autorun:
        DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    autorun_done:

    WriteRegStr HKCU "Software\Corvane" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Corvane"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "1.2"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corvane.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Call un.EndRunningProgram
    Delete "$INSTDIR\corvane.exe"
    Delete "$INSTDIR\Language\*.ini"
    RMDir "$INSTDIR\Language"
    !define SOUND_UNINSTALL
    !include "${SOUND_FILES}"
    !undef SOUND_UNINSTALL
    Delete "$INSTDIR\Uninstall.exe"
    Delete "$SMPROGRAMS\Corvane\Corvane.lnk"
    Delete "$SMPROGRAMS\Corvane\Uninstall Corvane.lnk"
    RMDir "$SMPROGRAMS\Corvane"
    ; Corvane.ini stays, and with it the folder.
    RMDir "$INSTDIR"
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Corvane"
SectionEnd
