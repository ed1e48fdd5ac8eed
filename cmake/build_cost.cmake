# What keeps a cold build cheap; tools/build_cost.sh measures it.

# Debug information: "full" for a developer's debugger; "lines" (file and line
# only, enough for a backtrace) where nobody steps through the code, as in CI.
# Full information roughly doubles the objects that every link reads.
set(TALVYN_DEBUG_INFO "full" CACHE STRING "Debug information in Debug builds: full or lines")
set_property(CACHE TALVYN_DEBUG_INFO PROPERTY STRINGS full lines)
if(TALVYN_DEBUG_INFO STREQUAL "lines")
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
endif()

# The product's libraries: static in the shipped app, shared where tests are
# built. Each of some 170 test programs linked the static libraries' objects
# and their resources into a copy of its own (60 MB a program, 6 GB a build,
# most of it written and read again by every link); shared, they are written
# once and each program keeps only its own code. The benches time the shipped
# app's start, so a build with them keeps the static libraries.
# "auto" decides again at each configure, so that turning the benches on in
# a test build folder gives them the static libraries.
set(TALVYN_SHARED_LIBS "auto" CACHE STRING
    "The product's libraries shared: ON, OFF, or auto (shared where tests are built, static with the benches)")
set_property(CACHE TALVYN_SHARED_LIBS PROPERTY STRINGS auto ON OFF)
set(TALVYN_LIBRARY_TYPE STATIC)
if(TALVYN_SHARED_LIBS STREQUAL "auto")
    if(TALVYN_BUILD_TESTS AND NOT TALVYN_BUILD_BENCH)
        set(TALVYN_LIBRARY_TYPE SHARED)
    endif()
elseif(TALVYN_SHARED_LIBS)
    set(TALVYN_LIBRARY_TYPE SHARED)
endif()

# Every test is a program of its own, so linking is a large part of a build:
# lld links one in a fifth of the CPU time of the default linker. (mold took
# more CPU time than lld here; it only finishes sooner on idle cores.)
option(TALVYN_FAST_LINKER "Link with lld when it is installed" ON)
if(TALVYN_FAST_LINKER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(TALVYN_LLD ld.lld)
    if(TALVYN_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# Where a program links the libraries statically, full debug information is
# copied into it (it was about 180 MB a test program). Split into
# .dwo files beside the objects, it is written once and the programs keep only
# a skeleton. g++ then adds name tables as large as the rest; lld turns them
# into a small index the debugger reads instead.
option(TALVYN_SPLIT_DEBUG_INFO "Keep full debug information in .dwo files beside the objects" ON)
if(TALVYN_SPLIT_DEBUG_INFO AND TALVYN_DEBUG_INFO STREQUAL "full" AND TALVYN_LLD)
    string(APPEND CMAKE_CXX_FLAGS_DEBUG " -gsplit-dwarf")
    add_link_options($<$<CONFIG:Debug>:-Wl,--gdb-index>)
endif()

# Precompiled headers: the few Qt headers that most files of a target include,
# never an umbrella header (a .gch of hundreds of MB loads slower than the
# headers it saves parsing).
option(TALVYN_PRECOMPILED_HEADERS "Precompile the Qt headers each target uses most" ON)

# talvyn_precompile(<target> <header>...)
function(talvyn_precompile target)
    if(TALVYN_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# talvyn_precompile_like(<target> <other target>): the other target's
# precompiled header, for small targets of the same flags (one file each).
function(talvyn_precompile_like target other)
    if(TALVYN_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${other})
    endif()
endfunction()
