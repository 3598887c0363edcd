#pragma once
// The tool gallery's demo of the scroll pager (counting its starts).
void StartScrollPagerDemoUnit();
void StopScrollPagerDemoUnit();
