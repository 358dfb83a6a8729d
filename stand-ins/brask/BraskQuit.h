#pragma once
// The script runtime's part of the quit that follows brask_kesto_release_static_references and
// brask_kesto_release_thread_free_lists (BraskApi.h).

// The quit clean-up's last collections: full collections, each over a cleared stack area below the
// caller's frame and followed by the finalizers, until one finalizes nothing (at most a few).
// Returns how many finalizers ran.
int brask_kesto_collect_at_quit();
