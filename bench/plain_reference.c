/* The plain way to write a batch division program in C, which the
 * whole-program benchmark (programs.py) times the programs against: scanf
 * for every number, printf for every prompt, the console flushed before
 * every read so that each prompt shows, the machine's divide, and a report
 * line per division through stdio's own buffering.
 *
 * It reads the batches of every program: a count, then pairs written
 * "a b" or "a/b".  It writes "resultats.txt" with CR LF line ends, the
 * same bytes a program's report has. */
#include <stdio.h>

int main(void) {
  FILE *report = fopen("resultats.txt", "w");
  unsigned count, i, a, b;
  if (report == NULL) {
    perror("resultats.txt");
    return 1;
  }
  printf("Entrez le nombre de divisions a effectuer : ");
  fflush(stdout);
  if (scanf("%u", &count) != 1) return 1;
  for (i = 1; i <= count; ++i) {
    printf("Division %u : Entrez le dividende et le diviseur : ", i);
    fflush(stdout);
    /* Between the two numbers: white space, a slash, or both. */
    if (scanf("%u%*[ \t/]%u", &a, &b) != 2 || b == 0) return 1;
    fprintf(report, "Division %u: %u / %u = %u reste %u\r\n", i, a, b,
            a / b, a % b);
  }
  if (fclose(report) != 0) return 1;
  printf("Les resultats sont dans resultats.txt\n");
  return 0;
}
