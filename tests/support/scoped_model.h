// Points model_desc at a copy of the record for the fixture's lifetime; the test edits the copy.
#pragma once

#include "proto/model_desc.h"

class ScopedModel {
public:
    ScopedModel() : kept(model_desc), copy(*model_desc) { model_desc = &copy; }
    ~ScopedModel() { model_desc = kept; }
    ScopedModel(const ScopedModel &) = delete;
    ScopedModel &operator=(const ScopedModel &) = delete;
    model_desc_t *operator->() { return &copy; }

private:
    const model_desc_t *kept;
    model_desc_t copy;
};
