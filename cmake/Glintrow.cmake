# Helpers shared by the data makers.
#
# A data maker (art, fonts, sounds, levels) is a custom command that writes files under
# ${GLINTROW_GEN_DIR}/pack (embedded in the program) or ${GLINTROW_GAME_DIR} (files beside it),
# and ends by touching a stamp file. It registers that stamp here so the packer runs after it.
function(glintrow_data_output stamp_file)
    set_property(GLOBAL APPEND PROPERTY GLINTROW_DATA_STAMPS ${stamp_file})
endfunction()

# One GoogleTest program per test folder: tests/<dir>/*_test.cpp.
function(glintrow_test_folder name)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE glintrow_game glintrow_pack GTest::gtest GTest::gtest_main ${ARGN})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    # tests that read the hand-written data (manifests, texts, level descriptions) find the source tree
    target_compile_definitions(${name} PRIVATE GLINTROW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name} WORKING_DIRECTORY ${GLINTROW_GAME_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
