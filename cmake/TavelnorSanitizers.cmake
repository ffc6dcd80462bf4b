# TAVELNOR_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer; a
# fault ends the program, so a test that meets one fails. TAVELNOR_BUILD_FUZZERS also needs
# them and adds the coverage instrumentation that libFuzzer steers by, which only clang has.
option(TAVELNOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TAVELNOR_BUILD_FUZZERS "Build the libFuzzer targets (clang only)" OFF)

if(TAVELNOR_BUILD_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "TAVELNOR_BUILD_FUZZERS needs clang; the fuzzers are not built")
  set(TAVELNOR_BUILD_FUZZERS OFF)
endif()

if(TAVELNOR_SANITIZE OR TAVELNOR_BUILD_FUZZERS)
  # g++ leaves float-cast-overflow out of "undefined"; clang has it there already.
  set(tavelnor_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${tavelnor_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(${tavelnor_sanitizers})
endif()
if(TAVELNOR_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
