# Writes OUTPUT, a header defining TANKRANK_COMMIT: the source tree's commit (with "-dirty" when it
# has uncommitted changes), "unknown" outside a git checkout. Run at every build; the header is
# only rewritten when the identity changes, so an unchanged tree rebuilds nothing.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "#pragma once\n// Generated at build time (cmake/BuildCommit.cmake).\n#define TANKRANK_COMMIT \"${commit}\"\n")
