# One static library per folder; sources are every .cpp in it, so adding a file needs no edit here.
#
# Each library compiles its files in batches of eight, each batch as one unit: the headers every
# file includes (the JSON reader, glm, the engine's own) are read once a batch instead of once a
# file: a clean build takes about a quarter less processor time. The files of a batch
# share one unnamed namespace, so two files of a folder must not define the same name in theirs.
# SEPARATE_UNITS keeps a folder's files apart until its names are made distinct.
option(WATTWAY_UNITY_LIBS "Compile the libraries' files in batches (unity build)" ON)

function(wattway_module name dir)
  cmake_parse_arguments(M "SEPARATE_UNITS" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    if(WATTWAY_UNITY_LIBS AND NOT M_SEPARATE_UNITS)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      # A routine's frame in one unit with an unnamed namespace's types: GCC warns of the frame's
      # linkage, which cannot matter inside one static library's unit.
      target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()
