// zr_game gathers the game folders; each lives in its own folder.
