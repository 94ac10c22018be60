# The program's resource section on Windows: its icon (Explorer, taskbar), its version from the
# project's one version (the same that About shows) and its manifest.
enable_language(RC)
set(RL_ICON_FILE ${CMAKE_SOURCE_DIR}/resources/windows/ControlCenter.ico)
set(RL_MANIFEST_FILE ${CMAKE_SOURCE_DIR}/resources/windows/ControlCenter.manifest)
if(NOT PROJECT_VERSION_TWEAK)
  set(PROJECT_VERSION_TWEAK 0)
endif()
set(RL_SHORT_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/ControlCenter.rc.in
  ${CMAKE_BINARY_DIR}/ControlCenter.rc @ONLY)
set_property(SOURCE ${CMAKE_BINARY_DIR}/ControlCenter.rc APPEND PROPERTY OBJECT_DEPENDS
  ${RL_ICON_FILE} ${RL_MANIFEST_FILE})
foreach(program ${RL_PROGRAMS})  # the windowed program and its console twin
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/ControlCenter.rc)
  if(MSVC)
    target_link_options(${program} PRIVATE /MANIFEST:NO)  # the resource holds the manifest
  endif()
endforeach()
