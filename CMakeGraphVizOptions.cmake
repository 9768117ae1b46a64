# What `cmake --graphviz=FILE` draws (see ARCHITECTURE.md): the engine's layers, the game and the
# executable, without third-party libraries, tests or one file per target.
set(GRAPHVIZ_GRAPH_NAME "tankrank_layers")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_INTERFACE_LIBS FALSE)
set(GRAPHVIZ_OBJECT_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS ".*_tests$" "^fuzz_.*" "tankrank_fuzz_targets" ".*_bench$")
