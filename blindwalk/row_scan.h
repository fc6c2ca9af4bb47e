// How the maze's row tokens are turned into cells. Every build has the scan
// a byte at a time; x86 adds blocks of 16 bytes (SSE2, every x86-64) and of
// 64 bytes (AVX2, where the processor runs it). The best one is used unless
// a test or a fuzz target forces another, so that each is held to the rest.
#pragma once

enum class RowScan { bytewise, sixteen, sixtyFour };

bool rowScanAvailable(RowScan scan);
RowScan rowScanInUse();
// Scans with `scan` from now on (only where rowScanAvailable(scan)).
void forceRowScan(RowScan scan);
// Back to the best scan this processor has.
void useBestRowScan();
