altimetr_bench(bench_core bench_flight_decode.cpp bench_format_digest.cpp)
target_link_libraries(bench_core PRIVATE altimetr_core)

# Checks every float pressure from 300 to 1100 hPa against the extended-precision altitude, for both
# formulas at several temperatures and reference pressures; run by hand, it takes minutes.
add_executable(altitude_exhaustive altitude_exhaustive.cpp)
altimetr_warnings(altitude_exhaustive)
target_link_libraries(altitude_exhaustive PRIVATE altimetr_core)
