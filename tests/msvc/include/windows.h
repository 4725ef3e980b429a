#pragma once
typedef int BOOL;
typedef unsigned long DWORD;
extern "C" __declspec(dllimport) BOOL __stdcall IsProcessorFeaturePresent(DWORD);
