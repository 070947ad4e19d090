// zr_platform gathers the engine modules; each lives in its own folder.
