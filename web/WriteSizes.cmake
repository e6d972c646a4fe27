# cmake -DDIR=... -P WriteSizes.cmake: writes DIR/files.json with the sizes of the engine and the
# packed art, for the page's loading bar.
file(SIZE ${DIR}/bubblewash.wasm wasm)
file(SIZE ${DIR}/bubblewash.data data)
file(WRITE ${DIR}/files.json "{\"bubblewash.wasm\": ${wasm}, \"bubblewash.data\": ${data}}\n")
