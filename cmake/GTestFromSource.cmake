# GoogleTest for a cross build: Debian's libgtest-dev holds libraries for
# the build machine only, so the tests' target gets GoogleTest built from
# the sources of Debian's googletest package.  Its headers count as system
# headers and it keeps its own warning flags: the project's strict flags
# and warnings as errors are for the project's code.
set(DIV_GTEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest sources built for a cross build")
if(NOT EXISTS ${DIV_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${DIV_GTEST_SOURCE} "
                      "(Debian package googletest)")
endif()
set(INSTALL_GTEST OFF)
add_subdirectory(${DIV_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)
foreach(target gtest gtest_main gmock gmock_main)
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS "")
  set_property(TARGET ${target} PROPERTY COMPILE_WARNING_AS_ERROR OFF)
endforeach()
