#pragma once
#include "memory/CVzBufferList.h"
#include "memory/CVzCounterMemoryList.h"
#include "memory/CVzGrafMemoryList.h"
#include "memory/CVzTextMemoryList.h"

// The project's four memory lists, owned together by the document. Memory references,
// action texts and widget exports read names and settings from here.
struct CVzMemoryLists {
    CVzCounterMemoryList vzCounterMEM;
    CVzTextMemoryList vzTextMEM;
    CVzGrafMemoryList vzGrafMEM;
    CVzBufferList vzBufferMEM;
};
