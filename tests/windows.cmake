# The Windows test programs, run under Wine (scripts/test-windows.sh). Each program is one CTest
# test: a Wine process costs a start-up of its own, so its tests run together in it.

function(trelvo_windows_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;DEFINITIONS")
  if(NOT arg_SOURCES)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} trelvo_test_support GTest::gtest_main)
  target_link_options(${name} PRIVATE -static)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()

# The standard-C++ folders: the same tests as on Linux.
foreach(folder core startup editors ui_commands)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  set(libraries trelvo_${folder})
  if(folder STREQUAL "ui_commands")
    set(libraries trelvo_window_commands)
  endif()
  trelvo_windows_test_program(${folder}_tests SOURCES ${sources}
                              LIBRARIES ${libraries} trelvo_platform_windows)
endforeach()

# The Win32 services; shut-down, for a settings file on the real file system and code page.
file(GLOB platform_sources CONFIGURE_DEPENDS windows_platform/*_test.cpp windows_platform/*.cpp)
trelvo_windows_test_program(windows_platform_tests SOURCES ${platform_sources}
                            LIBRARIES trelvo_startup trelvo_platform_windows)
# Both programs press Escape on the one desktop (SendInput) and show real boxes, which an Escape
# closes: one at a time.
set_tests_properties(windows_platform_tests PROPERTIES RESOURCE_LOCK trelvo_desktop_keyboard)

# The real trelvo.exe, end to end, in command-line mode.
foreach(folder windows_e2e)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(TARGET trelvo AND sources)
    # trelvo_startup for the usage text that the help box must show.
    trelvo_windows_test_program(${folder}_tests SOURCES ${sources}
                                LIBRARIES trelvo_startup trelvo_platform_windows
                                DEFINITIONS TRELVO_EXECUTABLE="$<TARGET_FILE:trelvo>")
    add_dependencies(${folder}_tests trelvo)
    set_tests_properties(${folder}_tests PROPERTIES RESOURCE_LOCK trelvo_desktop_keyboard)
  endif()
endforeach()

# The Win32 window: in the test program itself, and through a probe against the running
# trelvo.exe.
file(GLOB window_test_sources CONFIGURE_DEPENDS windows_window/*.cpp)
if(TARGET trelvo AND TARGET trelvo_ui_win32 AND window_test_sources)
  trelvo_windows_test_program(windows_window_tests SOURCES ${window_test_sources}
                              LIBRARIES trelvo_ui_win32 trelvo_platform_windows
                              DEFINITIONS TRELVO_EXECUTABLE="$<TARGET_FILE:trelvo>")
  add_dependencies(windows_window_tests trelvo)
  # The probe drives the window with the keys of the one desktop: alone.
  set_tests_properties(windows_window_tests PROPERTIES RUN_SERIAL TRUE)
endif()
