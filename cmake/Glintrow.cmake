# Helpers shared by the data makers.
#
# A data maker (art, fonts, sounds, levels) is a custom command that writes files under
# ${GLINTROW_GEN_DIR}/pack (embedded in the program) or ${GLINTROW_GAME_DIR} (files beside it),
# and ends by touching a stamp file. It registers that stamp here so the packer runs after it.
function(glintrow_data_output stamp_file)
    set_property(GLOBAL APPEND PROPERTY GLINTROW_DATA_STAMPS ${stamp_file})
endfunction()

# glintrow_data_target(NAME STAMP [BEFORE target...]): the target NAME makes STAMP, registered as
# above; the packer, the disk data and the targets after BEFORE wait for it. The packer's rule
# lives in data/ and lists the stamp as a file: with the Makefile generator a file made in another
# folder also needs a target-level order, added once the whole tree is read.
function(glintrow_data_target name stamp)
    cmake_parse_arguments(arg "" "" "BEFORE" ${ARGN})
    add_custom_target(${name} ALL DEPENDS ${stamp})
    glintrow_data_output(${stamp})
    # a deferred call reads its arguments when it runs: the names are written into it now
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL glintrow_order_after
                              ${name} glintrow_pack glintrow_disk_data ${arg_BEFORE})")
endfunction()

# glintrow_order_after(NAME target...): each target that exists waits for NAME.
function(glintrow_order_after name)
    foreach(t ${ARGN})
        if(TARGET ${t})
            add_dependencies(${t} ${name})
        endif()
    endforeach()
endfunction()

# glintrow_stamp_after(STAMP COMMENT file...): STAMP is touched once every file is made.
function(glintrow_stamp_after stamp comment)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${ARGN}
        COMMENT "${comment}"
        VERBATIM)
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
