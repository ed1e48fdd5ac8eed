# The project's warning set, as one INTERFACE target. Every library, executable
# and test of this tree links it: a deferred call at the end of the top-level
# configure walks all directories and attaches it to each compiled target, so a
# target added later gets the same warnings without anyone remembering to ask.
#
# -DTALVYN_WERROR=ON turns every warning into an error (CI does this).

option(TALVYN_WERROR "Treat compiler warnings as errors" OFF)

add_library(talvyn_warnings INTERFACE)
target_compile_options(talvyn_warnings INTERFACE
    -Wall
    -Wextra
    -Wno-missing-field-initializers
    -Wshadow
    -Wold-style-cast
    -Wnon-virtual-dtor
    -Woverloaded-virtual
    -pedantic
    $<$<BOOL:${TALVYN_WERROR}>:-Werror>)

function(_talvyn_link_warnings dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)
        if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        # A private link (the property, not target_link_libraries, so that a target
        # linked with either signature of that command takes it): the flags apply
        # to the target's own sources and travel no further.
        set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES talvyn_warnings)
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        _talvyn_link_warnings("${subdir}")
    endforeach()
endfunction()

function(_talvyn_link_warnings_everywhere)
    _talvyn_link_warnings("${PROJECT_SOURCE_DIR}")
endfunction()

cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL _talvyn_link_warnings_everywhere)
