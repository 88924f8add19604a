// Stand-ins for the platform services live in this folder.
