// Placeholder: filled by its issue.
#pragma once
