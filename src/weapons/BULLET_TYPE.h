#pragma once
// Index into PoolManager's bullet templates and pools.
enum class BULLET_TYPE : int { KUNAI = 0, DOLLARO = 1 };
