# Warnings as errors for the project's own code only; third-party headers come in as system
# includes so their warnings never break the build.
function(tarnwick_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual)
endfunction()
