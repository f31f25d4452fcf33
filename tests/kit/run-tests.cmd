@echo off
rem Runs the Win32 and end-to-end tests of Quillmere this kit holds on the desktop in front of
rem you, and writes report.txt beside this file: each suite's output, then one line
rem "summary: N passed, N failed" counting the suites. The end-to-end tests move the pointer and
rem press keys as a person would: leave the mouse and keyboard alone until it ends.
rem   run-tests.cmd [SUITE...]     (default: win32_tests e2e_tests e2e_english_tests)
setlocal EnableExtensions EnableDelayedExpansion
set "kit=%~dp0"
set "report=%kit%report.txt"
set "suites=%*"
if "%suites%"=="" set "suites=win32_tests e2e_tests e2e_english_tests"
set passed=0
set failed=0
> "%report%" echo Quillmere test kit, %DATE% %TIME%
for %%s in (%suites%) do call :suite %%s
>> "%report%" echo.
>> "%report%" echo summary: %passed% passed, %failed% failed
echo summary: %passed% passed, %failed% failed (report: %report%)
if %failed% neq 0 exit /b 1
exit /b 0

rem One suite: its output into the report, its exit code into the count. A suite missing from
rem the kit counts as failed, never as skipped.
:suite
echo running %1
>> "%report%" echo.
>> "%report%" echo === %1
if not exist "%kit%bin\tests\%1.exe" (
    >> "%report%" echo === %1 is not in this kit
    set /a failed+=1
    exit /b 0
)
"%kit%bin\tests\%1.exe" --gtest_brief=1 >> "%report%" 2>&1
rem A crash ends with a negative code, which "if errorlevel 1" would take for success.
set rc=%errorlevel%
if not "%rc%"=="0" (
    >> "%report%" echo === %1 failed
    set /a failed+=1
) else (
    >> "%report%" echo === %1 passed
    set /a passed+=1
)
exit /b 0
