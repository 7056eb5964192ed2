# Every result of Korvane depends on intermediate arithmetic carried out in the
# 80-bit x87 extended format (64-bit significand). Refuse any other toolchain.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64, \"long double is not x87 extended\");
static_assert(LDBL_MAX_EXP == 16384, \"long double is not x87 extended\");
int main() { return 0; }
" KORVANE_LONG_DOUBLE_IS_X87)
if(NOT KORVANE_LONG_DOUBLE_IS_X87)
  message(FATAL_ERROR
    "Korvane needs a compiler whose long double is the 80-bit x87 extended format "
    "(64-bit significand), as g++ on x86-64 Linux provides. This toolchain's is not.")
endif()
