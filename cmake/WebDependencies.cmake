# The libraries of the WebAssembly build, from the sysroot that scripts/build-web-deps makes.
# Each gets the target name its desktop package gives, so the rest of the build is the same.
set(OVERHILL_WEB_SYSROOT "${CMAKE_SOURCE_DIR}/build/web-deps/sysroot" CACHE PATH
    "The sysroot of the web build's libraries (scripts/build-web-deps)")
if(NOT EXISTS "${OVERHILL_WEB_SYSROOT}/.stamp-headers")
  message(FATAL_ERROR "No web sysroot at ${OVERHILL_WEB_SYSROOT}: run scripts/build-web-deps first")
endif()

function(overhill_web_library target)
  # overhill_web_library(TARGET lib1 lib2 ... [LINK option ...])
  cmake_parse_arguments(arg "" "" "LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${arg_UNPARSED_ARGUMENTS})
    list(APPEND libs "${OVERHILL_WEB_SYSROOT}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${OVERHILL_WEB_SYSROOT}/include"
    INTERFACE_LINK_LIBRARIES "${libs};${arg_LINK}")
endfunction()

overhill_web_library(box2d::box2d box2d)
overhill_web_library(SDL2::SDL2 SDL2)
target_include_directories(SDL2::SDL2 INTERFACE "${OVERHILL_WEB_SYSROOT}/include/SDL2")
overhill_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype LINK SDL2::SDL2)
overhill_web_library(PkgConfig::SDL2_IMAGE SDL2_image LINK SDL2::SDL2)
# Emscripten's own OpenAL speaks WebAudio.
overhill_web_library(OpenAL::OpenAL LINK -lopenal)
# The browser reads its sounds through vorbisfile (AudioFileReaderWeb.cpp), not libsndfile.
overhill_web_library(PkgConfig::SNDFILE vorbisfile vorbis ogg)
overhill_web_library(glm::glm)
overhill_web_library(SQLite::SQLite3 sqlite3)
overhill_web_library(pugixml::pugixml pugixml)
overhill_web_library(nlohmann_json::nlohmann_json)
overhill_web_library(fmt::fmt fmt)
overhill_web_library(CLI11::CLI11)
overhill_web_library(GTest::gtest gtest)
overhill_web_library(GTest::gtest_main gtest_main LINK GTest::gtest)
# HTTP goes through the browser's fetch.
overhill_web_library(CURL::libcurl LINK -sFETCH=1)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
